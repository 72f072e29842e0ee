/*
 * Checks the published property tables through TTestGauge: the kind given to each property,
 * reading and writing by name, binding an event, and the place of a property that a descendant
 * declares again. The tests look an entry up with FindProperty, on the static or the instance's
 * class info, and then apply its get, set or setEvent to a gauge object.
 */
#include <gtest/gtest.h>

#include "platform/vcl/enum_info.h"
#include "tests/vcl/test_gauge.h"

using namespace vcl;
using vcltest::TTestGauge;

TEST(Publishing, KindsFollowFromTheGettersTypes) {
    struct Case {
        const char* name;
        TPropertyKind kind;
    };
    const Case cases[] = {
        {"Level", TPropertyKind::Integer},    {"PeakColor", TPropertyKind::Integer},
        {"Mode", TPropertyKind::Enumeration}, {"Flags", TPropertyKind::Set},
        {"Buddy", TPropertyKind::Component},  {"Legend", TPropertyKind::String},
        {"OnLevel", TPropertyKind::Event},    {"Align", TPropertyKind::Enumeration},
        {"Tag", TPropertyKind::Integer},      {"Name", TPropertyKind::String},
    };
    const TClassInfo& info = TTestGauge::StaticClassInfo();
    for (const auto& c : cases) {
        const TPropertyInfo* property = info.FindProperty(c.name);
        ASSERT_NE(property, nullptr) << c.name;
        EXPECT_EQ(property->kind, c.kind) << c.name;
    }
    EXPECT_NE(info.FindProperty("peakcolor"), nullptr) << "names compare without regard to case";
    EXPECT_EQ(info.FindProperty("BevelOuter"), nullptr) << "a panel's own properties are not published here";
    // The integer kind does not show that PeakColor is a colour; its idents table is what turns
    // "clNavy" into a number.
    EXPECT_EQ(info.FindProperty("PeakColor")->idents->ToInt("clNavy"), clNavy);
    // The names of values match in any case too, and the result is the ordinal: gmPeak is second
    // in the list, hence 1.
    EXPECT_EQ(info.FindProperty("Mode")->enumInfo->Value("GMPEAK"), 1);
    EXPECT_EQ(info.FindProperty("Buddy")->classInfo().Name(), "TCheckBox");
}

TEST(Publishing, PropertiesAreReadAndWrittenByName) {
    TComponent owner(nullptr);
    auto* gauge = new TTestGauge(&owner);
    auto* box = new TCheckBox(&owner);
    const TClassInfo& info = gauge->ClassInfo();
    info.FindProperty("Level")->set(*gauge, std::int64_t(77));
    // A set travels as a bit mask: 0b101 has bits 0 and 2, the ordinals of gfHold and gfInvert,
    // and leaves out bit 1, gfLog.
    info.FindProperty("Flags")->set(*gauge, std::int64_t(0b101));
    // The object goes in as a plain TObject pointer, so its class is checked at run time: the
    // gauge passed at the end is no TCheckBox and raises EInvalidCast.
    info.FindProperty("Buddy")->set(*gauge, static_cast<TObject*>(box));
    info.FindProperty("Legend")->set(*gauge, std::string("dB"));
    EXPECT_EQ(gauge->Level(), 77);
    EXPECT_EQ(gauge->Flags(), (vcltest::TGaugeFlags{vcltest::gfHold, vcltest::gfInvert}));
    EXPECT_EQ(gauge->Buddy(), box);
    EXPECT_EQ(std::get<std::string>(info.FindProperty("Legend")->get(*gauge)), "dB");
    EXPECT_THROW(info.FindProperty("Buddy")->set(*gauge, static_cast<TObject*>(gauge)), EInvalidCast);
}

TEST(Publishing, EventsBindHandlersAndNameThem) {
    TComponent owner(nullptr);
    auto* gauge = new TTestGauge(&owner);
    int calls = 0;
    // Counts only calls whose sender is the gauge. The second argument is the name that get
    // returns for the event.
    TNotifyEvent handler([&](TObject* sender) { calls += sender == gauge; }, "GaugeLevel");
    gauge->ClassInfo().FindProperty("OnLevel")->setEvent(*gauge, &handler);
    gauge->SetLevel(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::get<std::string>(gauge->ClassInfo().FindProperty("OnLevel")->get(*gauge)), "GaugeLevel");
    EXPECT_TRUE(gauge->OnLevel() == handler) << "a copy is the same method pointer";
    EXPECT_FALSE(gauge->OnLevel() == TNotifyEvent([](TObject*) {}));
}

TEST(Publishing, ARedeclaredPropertyKeepsItsPlaceAndTheDescendantsEntry) {
    const TClassInfo& info = TTestGauge::StaticClassInfo();
    auto properties = info.Properties();
    ASSERT_GE(properties.size(), 3u);
    // Inherited entries lead the list: TTestGauge does not publish Name and Tag itself, yet they
    // stand before its own.
    EXPECT_EQ(properties[0]->name, "Name");
    EXPECT_EQ(properties[1]->name, "Tag");
    std::vector<const TPropertyInfo*> widths;
    // Walks the whole list, because FindProperty alone would not show a second Width left over
    // from TControl.
    for (const auto* property : properties)
        if (property->name == "Width")
            widths.push_back(property);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_EQ(widths[0], info.FindProperty("Width"));
    EXPECT_NE(widths[0], TControl::StaticClassInfo().FindProperty("Width"));
}
