/*
 * Holds the child controls of a windowed control, with their stacking, tab order, alignment and
 * inherited looks. Graphic and windowed children are kept in two lists, each from back to front,
 * and windowed ones also in tabList_. InsertControl and RemoveControl keep these lists and the
 * child's parent_ in agreement. Changes of place or membership call PlacementChanged, which
 * outdates the cached child places and client origin. Changes of look run down the tree through
 * NotifyChildren and FollowParent, while lost input is reported upwards.
 */
#include "platform/vcl/win_control.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/vcl/control_message_window.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/placement.h"

namespace vcl {

VCL_PUBLISH(TWinControl) {}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    TControlWindow::Destroy(*this);
    // The form forgets the whole subtree before its children go (with their parent, whoever owns them).
    if (Parent())
        Parent()->ControlLosingInput(this);
    while (ControlCount() > 0) {
        TControl* child = Controls(ControlCount() - 1);
        std::erase(graphicControls_, child);
        std::erase(winControls_, child);
        std::erase(tabList_, child);
        // Unlinked before the delete, so a windowed child's destructor finds no parent to report
        // to, and the loop ends because the lists shrink.
        child->parent_ = nullptr;
        PlacementChanged();
        delete child;
    }
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError::IndexOutOfBounds(index);
    size_t i = size_t(index);
    // Graphic children come first: with two of them, index 3 is winControls_[1].
    return i < graphicControls_.size() ? graphicControls_[i] : winControls_[i - graphicControls_.size()];
}

void TWinControl::InsertControl(TControl* control) {
    if (control->parent_ == this)
        return;
    // A control has one parent at a time, so the old one lets go of it before the lists here take
    // it in.
    if (control->parent_)
        control->parent_->RemoveControl(control);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        winControls_.push_back(control);
        tabList_.push_back(windowed);
    } else {
        graphicControls_.push_back(control);
    }
    // Must be set before FollowParent, which reads the looks from Parent().
    control->parent_ = this;
    PlacementChanged();
    control->FollowParent();
    control->Invalidate();
    AlignControl(control);
}

void TWinControl::RemoveControl(TControl* control) {
    if (control->parent_ != this)
        return;
    // The repaint and the release of input come while the control still has its parent; its
    // message window is destroyed once it is unlinked.
    control->Invalidate();
    ControlLosingInput(control);
    std::erase(graphicControls_, control);
    std::erase(winControls_, control);
    std::erase(tabList_, control);
    control->parent_ = nullptr;
    PlacementChanged();
    TControlWindow::Destroy(*control);
    Realign();
}

// A control contains itself; null is contained nowhere.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (; control; control = control->Parent())
        if (control == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled, bool allowWinControls) const {
    auto hit = [&](TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(point);
    };
    // Windowed children lie above graphic ones, so they are tried first; within a list the last is
    // in front, hence the backward search.
    if (allowWinControls)
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
            if (hit(*it))
                return *it;
    for (auto it = graphicControls_.rbegin(); it != graphicControls_.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

const std::vector<TChildPlace>& TWinControl::ChildPlaces() const {
    // Rebuilt only when the placement generation has moved on, so a change of bounds, visibility
    // or style that does not call PlacementChanged would leave stale places here. The order is
    // that of Controls. The caller gets a reference to the cache, which a later call may refill.
    if (placesGeneration_ != PlacementGeneration()) {
        childPlaces_.clear();
        anyOpaqueChild_ = false;
        for (const auto* group : {&graphicControls_, &winControls_})
            for (const TControl* child : *group) {
                bool opaque = child->ControlStyle().Contains(csOpaque);
                childPlaces_.push_back({child->BoundsRect(), child->Visible(), opaque});
                anyOpaqueChild_ = anyOpaqueChild_ || opaque;
            }
        placesGeneration_ = PlacementGeneration();
    }
    return childPlaces_;
}

bool TWinControl::AnyOpaqueChild() const {
    // Called for its side effect: it brings anyOpaqueChild_ up to date.
    ChildPlaces();
    return anyOpaqueChild_;
}

TPoint TWinControl::ClientOrigin() const {
    if (originGeneration_ != PlacementGeneration()) {
        TPoint origin = TControl::ClientOrigin();
        TRect frame = FrameInsets();
        // Children are placed inside the frame, so their origin is the control's own plus the left
        // and top insets.
        clientOrigin_ = {origin.X + frame.Left, origin.Y + frame.Top};
        originGeneration_ = PlacementGeneration();
    }
    return clientOrigin_;
}

TRect TWinControl::ClientRect() const {
    TRect frame = FrameInsets();
    // A control smaller than its frame has an empty client area, not a negative one.
    return {0, 0, std::max(0, Width() - frame.Left - frame.Right),
            std::max(0, Height() - frame.Top - frame.Bottom)};
}

void TWinControl::SetCtl3D(bool ctl3D) {
    if (ctl3D == ctl3D_)
        return;
    ctl3D_ = ctl3D;
    // A look set directly stops following the parent.
    parentCtl3D_ = false;
    PlacementChanged(); // a sunken border is two pixels wide in the 3D look, one without
    Invalidate();
    NotifyChildren();
}

void TWinControl::SetParentCtl3D(bool parentCtl3D) {
    if (parentCtl3D == parentCtl3D_)
        return;
    parentCtl3D_ = parentCtl3D;
    FollowParent();
}

void TWinControl::FollowParent() {
    TControl::FollowParent();
    if (parentCtl3D_ && Parent()) {
        SetCtl3D(Parent()->Ctl3D());
        // SetCtl3D has just cleared the flag, but this value came from the parent, so following
        // goes on.
        parentCtl3D_ = true;
    }
}

void TWinControl::NotifyChildren() {
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->FollowParent();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    NotifyChildren();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    NotifyChildren();
}

void TWinControl::ShowHintChanged() {
    TControl::ShowHintChanged();
    NotifyChildren();
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return loadedTabOrder_;
    auto& list = Parent()->tabList_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int tabOrder) {
    // While reading, the siblings may not all be there yet, so the number is kept for
    // FixupTabList.
    if (ComponentState().Contains(csLoading) || !Parent()) {
        loadedTabOrder_ = tabOrder;
        return;
    }
    auto& list = Parent()->tabList_;
    int count = int(list.size());
    // The range is that of the list without this control, where count - 1 means the end. In A, B,
    // C, giving C the order 0 makes it C, A, B.
    tabOrder = std::clamp(tabOrder, 0, count - 1);
    std::erase(list, this);
    list.insert(list.begin() + tabOrder, this);
}

void TWinControl::FixupTabList() {
    // Children without a loaded number sort last, and the stable sort keeps ties in order of
    // insertion: loaded numbers 2, -1, 0 put the third child first, then the first, then the
    // second.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
        auto key = [](TWinControl* c) { return c->loadedTabOrder_ < 0 ? INT32_MAX : c->loadedTabOrder_; };
        return key(a) < key(b);
    });
    for (TWinControl* child : tabList_)
        child->loadedTabOrder_ = -1;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    FixupTabList();
    Realign();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = ParentForm();
    if (!form)
        return false;
    // One hidden or disabled ancestor is enough to refuse; the form itself is not tested.
    for (const TControl* control = this; control != form; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const {
    TCustomForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = ParentForm())
        form->FocusControl(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Depth first: a child is followed by its own descendants before its next sibling. It adds to
    // the list without clearing it, and hidden or disabled controls are included.
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

void TWinControl::KeyDown(win::WORD& key, TShiftState shift) {
    onKeyDown_(this, key, shift);
}

bool TWinControl::ControlKey(win::WORD) {
    return false;
}

void TWinControl::EnableAlign() {
    // Calls nest, and the outermost one realigns, if an alignment was asked for meanwhile.
    if (--alignLevel_ == 0 && alignPending_)
        Realign();
}

void TWinControl::AlignControl(TControl* control) {
    if (ComponentState().Contains(csDestroying))
        return;
    if (alignLevel_ > 0) {
        alignPending_ = true;
        return;
    }
    // Moving the children can ask for another alignment; the raised level turns that into a
    // pending mark, and clearing the mark before EnableAlign keeps the pass from starting over.
    DisableAlign();
    TRect area = AlignArea();
    AlignControls(control, area);
    alignPending_ = false;
    EnableAlign();
}

namespace {

// Whether control goes before other among the controls of one alignment.
bool InsertBefore(const TControl* control, const TControl* other, TAlign align) {
    // The control nearest the edge goes first. On a tie it goes after the other at the top and
    // left, but before it at the bottom and right.
    switch (align) {
    case alTop:
        return control->Top() < other->Top();
    case alBottom:
        return control->Top() + control->Height() >= other->Top() + other->Height();
    case alLeft:
        return control->Left() < other->Left();
    case alRight:
        return control->Left() + control->Width() >= other->Left() + other->Width();
    default:
        return false;
    }
}

void Position(TControl* control, TAlign align, TRect& area) {
    switch (align) {
    case alTop:
        control->SetBounds(area.Left, area.Top, area.Width(), control->Height());
        // Each strip is cut from the area, so later controls get what is left: after a top control
        // 20 high, an area of 200 by 100 leaves 200 by 80. The size is read again after SetBounds,
        // so the cut matches the size the control really has.
        area.Top += control->Height();
        break;
    case alBottom:
        control->SetBounds(area.Left, area.Bottom - control->Height(), area.Width(), control->Height());
        area.Bottom -= control->Height();
        break;
    case alLeft:
        control->SetBounds(area.Left, area.Top, control->Width(), area.Height());
        area.Left += control->Width();
        break;
    case alRight:
        control->SetBounds(area.Right - control->Width(), area.Top, control->Width(), area.Height());
        area.Right -= control->Width();
        break;
    case alClient:
        // The area is not reduced, so several client controls share the same rectangle.
        control->SetBounds(area.Left, area.Top, area.Width(), area.Height());
        break;
    case alNone:
        break;
    }
}

} // namespace

void TWinControl::AlignControls(TControl* first, TRect& area) {
    // The order decides the corners: top and bottom controls take the full width, left and right
    // ones the height between them, client ones the rest.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        // The control just inserted or changed starts the list, and the others are sorted around
        // it. With null the places alone decide.
        if (first && first->Parent() == this && first->Align() == align && first->Visible())
            list.push_back(first);
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* control = Controls(i);
            if (control == first || control->Align() != align || !control->Visible())
                continue;
            size_t j = 0;
            while (j < list.size() && !InsertBefore(control, list[j], align))
                ++j;
            list.insert(list.begin() + std::ptrdiff_t(j), control);
        }
        for (TControl* control : list)
            Position(control, align, area);
    }
}

void TWinControl::SizeChanged() {
    Realign();
    TControl::SizeChanged();
}

void TWinControl::ControlLosingInput(TControl* control) {
    if (Parent())
        Parent()->ControlLosingInput(control);
}

void TWinControl::MoveWithinGroup(TControl* control, bool toFront) {
    // A control moves within its own list, so a graphic one cannot rise above a windowed one. The
    // tab order stays as it is.
    auto& group = dynamic_cast<TWinControl*>(control) ? winControls_ : graphicControls_;
    auto it = std::find(group.begin(), group.end(), control);
    if (it == group.end())
        return;
    group.erase(it);
    group.insert(toFront ? group.end() : group.begin(), control);
    PlacementChanged();
    control->Invalidate();
}

win::HWND TWinControl::Handle() {
    // Created on first use, so a control whose handle is not asked for here gets no message window
    // from this call.
    if (!messageWindow_)
        messageWindow_ = TControlWindow::Create(*this);
    return messageWindow_;
}

} // namespace vcl
