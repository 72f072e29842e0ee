/*
 * Tests the base of the component model: ownership, removal notices, names, type tests and
 * creation by class name. Components are freed by their owner or deleted directly, and a TWatcher
 * records both its own end and the loss of the component it watches. Watchers write to a log held
 * by the test, so that log has to outlive their owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/check_box.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/component.h"
#include "platform/vcl/panel.h"

using namespace vcl;

namespace {

// Records its destruction and the removals it is told about.
class TWatcher : public TComponent {
    VCL_CLASS(TWatcher, TComponent)

    TWatcher(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
    // The body runs before the base destructor, so Name can still be read here.
    ~TWatcher() override { log_->push_back("free " + Name()); }

    TComponent* watched = nullptr;

protected:
    // Clears the pointer when the watched component goes away, so that it does not dangle. Notices
    // about other components leave it alone.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == watched)
            watched = nullptr;
    }

private:
    std::vector<std::string>* log_;
};

VCL_PUBLISH(TWatcher) {}

} // namespace

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    // No pointers are kept, as the owner holds the components and frees them in the reverse of the
    // order in which they were made.
    for (const char* name : {"a", "b", "c"})
        (new TWatcher(owner, &log))->SetName(name);
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner;
    EXPECT_EQ(log, (std::vector<std::string>{"free c", "free b", "free a"}));
}

TEST(Component, FreeingAComponentTakesItOutOfItsOwnerAndTellsTheSiblings) {
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed first: the remaining watcher still writes its
    // "free" entry while the owner goes.
    TComponent owner(nullptr);
    auto* watcher = new TWatcher(&owner, &log);
    auto* other = new TWatcher(&owner, &log);
    other->SetName("other");
    watcher->watched = other;
    // Deleting an owned component directly is allowed: it leaves its owner's list, so the owner
    // will not free it a second time.
    delete other;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), watcher);
    EXPECT_EQ(watcher->watched, nullptr);
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwners) {
    std::vector<std::string> log;
    TComponent ownerA(nullptr), ownerB(nullptr);
    auto* watcher = new TWatcher(&ownerA, &log);
    auto* target = new TComponent(&ownerB);
    watcher->watched = target;
    // Siblings under one owner hear of removals without asking, but these two have different
    // owners. Without this registration the watcher would keep a pointer to a freed component.
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->watched, nullptr);
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblings) {
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    auto* second = new TComponent(&owner);
    first->SetName("chkLink12");
    EXPECT_THROW(second->SetName("CHKLINK12"), EComponentError) << "names compare without regard to case";
    // A leading digit, a space, a hyphen and a letter outside ASCII are each refused. An
    // underscore may come first, as the next name shows.
    for (const char* bad : {"1abc", "a b", "a-b", "ä"})
        EXPECT_THROW(second->SetName(bad), EComponentError) << bad;
    second->SetName("_ok2");
    EXPECT_EQ(owner.FindComponent("CHKlink12"), first);
    EXPECT_EQ(owner.FindComponent("missing"), nullptr);
    // The empty name is accepted and means that the component has none. Looking for an empty name
    // therefore finds nothing, even though such a component exists.
    second->SetName("");
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, ComponentsOutsideTheListRaiseTheListError) {
    TComponent owner(nullptr);
    new TComponent(&owner);
    // The owner has one component, at index 0, so these are the nearest invalid indexes on either
    // side.
    for (int index : {-1, 1}) {
        try {
            owner.Components(index);
            FAIL() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST(ClassInfo, TypeTestsAndCheckedCasts) {
    TComponent owner(nullptr);
    TObject* box = new TCheckBox(&owner);
    EXPECT_TRUE(Is<TControl>(box));
    EXPECT_FALSE(Is<TPanel>(box));
    EXPECT_EQ(As<TCheckBox>(box), box);
    // A null pointer passes a checked cast and stays null; only an object of the wrong class
    // raises. The static_cast gives the bare nullptr a type for the template.
    EXPECT_EQ(As<TPanel>(static_cast<TObject*>(nullptr)), nullptr);
    try {
        As<TPanel>(box);
        FAIL();
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
    EXPECT_EQ(box->ClassName(), "TCheckBox");
    EXPECT_TRUE(box->ClassInfo().InheritsFrom(TWinControl::StaticClassInfo()));
}

TEST(ClassInfo, RegisteredClassesAreCreatedByName) {
    // Class names are looked up without regard to case, and an unknown name gives null instead of
    // an exception.
    const TClassInfo* info = FindClass("tpanel");
    ASSERT_NE(info, nullptr);
    TComponent owner(nullptr);
    TComponent* panel = info->Create(&owner);
    EXPECT_TRUE(Is<TPanel>(panel));
    EXPECT_EQ(panel->Owner(), &owner);
    EXPECT_EQ(FindClass("TNoSuchClass"), nullptr);
}
