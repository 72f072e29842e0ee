#include "formutil/system_menu_ids.h"

#include <map>

namespace formutil {

namespace {

// Hears the freeing of every object that holds an identifier, and frees the identifier.
class TSystemMenuIds : public vcl::TComponent {
public:
    TSystemMenuIds() : TComponent(nullptr) {}

    win::UINT IdOf(vcl::TComponent* object) {
        for (const auto& [id, holder] : holders_)
            if (holder == object)
                return id;
        win::UINT id = kFirstSystemMenuId;
        for (auto it = holders_.begin(); it != holders_.end() && it->first == id; ++it)
            id += kSystemMenuIdStep;
        if (id >= kSystemMenuIdEnd)
            return 0;
        holders_[id] = object;
        object->FreeNotification(this);
        return id;
    }

    vcl::TComponent* ObjectOf(win::UINT id) const {
        auto it = holders_.find(id);
        return it == holders_.end() ? nullptr : it->second;
    }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == vcl::opRemove)
            std::erase_if(holders_, [component](const auto& entry) { return entry.second == component; });
    }

private:
    std::map<win::UINT, vcl::TComponent*> holders_;
};

// Lives as long as the process: objects freed at any time, even late at exit, still report here.
TSystemMenuIds& Table() {
    static auto* table = new TSystemMenuIds;
    return *table;
}

} // namespace

win::UINT SystemMenuIdOf(vcl::TComponent* object) {
    return object ? Table().IdOf(object) : 0;
}

vcl::TComponent* ObjectOfSystemMenuId(win::WPARAM wParam) {
    return Table().ObjectOf(win::UINT(wParam & 0xFFF0));
}

} // namespace formutil
