// The pass's file steps: the driver files in the system directory, the manager's file in the Windows
// directory, and the setup information files that name the driver.
#include "platform/vcl/application.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/file_search.h"
#include "platform/win/files.h"
#include "platform/win/msgbox.h"
#include "uninstaller/constants.h"
#include "uninstaller/files.h"
#include "uninstaller/inf_scan.h"
#include "uninstaller/progress_form.h"
#include "uninstaller/remove_error.h"

namespace uninstaller {

namespace {

// Deletes each file of the table that exists in DirPath; returns how many could not be deleted.
template <class Names> int DeleteFiles(const Names& names) {
    int failed = 0;
    for (std::string_view name : names) {
        std::string file = DirPath + "\\" + std::string(name);
        if (FileExists(file) && !win::DeleteFileA(file.c_str()))
            ++failed;
    }
    return failed;
}

// The search of one folder, closed however the walk through it ends.
class InfSearch {
public:
    explicit InfSearch(const std::string& pattern)
        : found_(vcl::FindFirst(pattern, vcl::faReadOnly | vcl::faHidden | vcl::faSysFile | vcl::faArchive,
                                search_) == 0) {}
    ~InfSearch() { vcl::FindClose(search_); }
    InfSearch(const InfSearch&) = delete;
    InfSearch& operator=(const InfSearch&) = delete;

    bool Found() const { return found_; }
    const std::string& Name() const { return search_.Name; }
    void Next() { found_ = vcl::FindNext(search_) == 0; }

private:
    vcl::TSearchRec search_;
    bool found_;
};

// Deletes the files in DirPath matching the pattern that name the driver.
void DeleteReferencingInfs(std::string_view pattern) {
    for (InfSearch search(DirPath + std::string(pattern)); search.Found(); search.Next()) {
        std::string file = DirPath + search.Name();
        try {
            if (InfReferencesDriver(file) && !win::DeleteFileA(file.c_str()))
                throw ERemoveError(5);
        } catch (const vcl::EInOutError&) {
            throw ERemoveError(5);
        }
    }
}

} // namespace

void TfrmMain::DeleteDriverFiles() {
    ShowAction("Deleting common driver files ... ");
    DeleteFiles(CommonDriverFiles); // files that cannot be deleted do not matter here
    ShowAction("Deleting private driver files ... ");
    int failed = DeleteFiles(PrivateDriverFiles);
    DirPath = WindowsDirectory();
    failed += DeleteFiles(WindowsDirFiles);
    if (failed > 0)
        vcl::Application->MessageBox(RemoveErrorText(2), "Info", win::MB_OK | win::MB_ICONINFORMATION);
    SetProgress(80);
}

// The inf folder is searched for "oem*.inf" only, its subfolder "other" for every "*.inf".
void TfrmMain::UpdateDriverDatabase() {
    ShowAction("Updating windows driver database ... ");
    DirPath = WindowsDirectory() + "\\inf\\";
    DeleteReferencingInfs("oem*.inf");
    DirPath += "other\\";
    DeleteReferencingInfs("*.inf");
    SetProgress(100);
    ShowAction("Ready.");
}

} // namespace uninstaller
