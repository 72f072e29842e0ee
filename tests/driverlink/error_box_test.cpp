// Every driver code as the box it shows: text, title and flags, character for character.
#include <gtest/gtest.h>

#include "driverlink/error_box.h"
#include "platform/win/msgbox.h"

namespace {

// An argument with no device description, given to codes whose text names a device. For -49 and
// -57 the quoted name drops out, leaving two spaces in "Das Gerät  konnte"; for -53 the text
// appears unformatted, with its %s and %d still in place.
const driverlink::DriverErrorArg kNoDevice{};
// The first rate is the one requested for the device, the second the one the clock runs at. They
// differ so that a swap shows up: code -51 must refuse 48000 Hz and report the clock at 44100 Hz.
const driverlink::DriverErrorArg kDevice{driverlink::DeviceDescription{"Zorv 7 Digital In II", 48000, 44100}};

// One row of the table: what goes into ShowDriverError and the box that must come out.
struct BoxCase {
    std::int32_t code;
    // Either a number or a device, depending on the code. With 3 the hardware texts read "Karte
    // #3"; rows whose text has no number or device pass 0.
    driverlink::DriverErrorArg arg;
    const char* title;
    // Win32 message box flags: 16 is the error icon and 64 the information icon. Neither sets a
    // button bit, so the box has just an OK button.
    win::UINT flags;
    // Compared byte for byte, so the blank before some of the \r\n breaks, and its absence before
    // others, is part of the expected text.
    const char* text;
};

// The defined codes come first: -1 to -8, -17 to -31, -49 and -51 to -61. A code appears twice
// where the text depends on whether a device was given. The last ten rows take codes at the edges
// and inside of the gaps, such as -9, -12 and -16 between -8 and -17, which all give the same
// "Undefined ErrId" box. Codes 1, 0 and -50 show no box and have a test of their own below.
const BoxCase kBoxes[] = {
    {-1, 0, "Zorv 7 Fehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nNicht genügend Speicher verfügbar.\r\nKeine "
     "Audiofunktionen auf diesem Gerät verfügbar."},
    {-2, 3, "Zorv 7 Fehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nFehler beim Lesen der Datei "
     "RBT Datei."},
    {-3, 3, "Zorv 7 Fehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDie passende .RBT Datei konnte "
     "nicht im Systemverzeichnis von Windows gefunden werden.\r\nKeine Audiofunktionen auf diesem Gerät "
     "verfügbar."},
    {-4, 3, "Zorv 7 Fehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDer Zorv 7 Treiber konnte "
     "nicht initialisiert werden. \r\nFehlende Timerresourcen im Windows System.\r\nKeine Audiofunktionen "
     "auf diesem Gerät verfügbar."},
    {-5, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nDas Aktivieren dieses Gerätes "
     "macht eine Reinitialisierung der Hardware notwendig.\r\nDies ist derzeit nicht möglich, da andere "
     "Geräte der Karte arbeiten.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-6, 0, "Zorv 7 Fehler", 16,
     "Die Einstellungen des Zorv 7 Treibers können derzeit nicht geändert werden.\r\nBeenden Sie erst alle "
     "Anwendungen, welche die Zorv 7 verwenden."},
    {-7, 0, "Zorv 7 Fehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nFehler beim Lesen der "
     "Systemregistrierung.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-8, 0, "Zorv 7 Fehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nSorry, interner Zeigerfehler.\r\nKeine "
     "Audiofunktionen auf diesem Gerät verfügbar."},
    {-17, 0, "Zorv 7 Initialisierungsfehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nDas Modul zorv7.VXD wurde nicht "
     "geladen.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-18, 0, "Zorv 7 Initialisierungsfehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nKernel Driver Device konnte nicht geöffnet "
     "werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-19, 0, "Zorv 7 Initialisierungsfehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nKernel Audio Devices konnten nicht geöffnet "
     "werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-20, 0, "Zorv 7 Initialisierungsfehler", 16,
     "Fehler beim Erzeugen eines Kernel Ereignisobjects.\r\nKeine Audiofunktionen auf diesem Gerät "
     "verfügbar."},
    {-21, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDie Playcounter der Zorv 7 "
     "ließen sich nicht zurücksetzen. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-22, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDie Playcounter der Zorv 7 "
     "laufen nicht. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-23, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDie Recordcounter der Zorv 7 "
     "ließen sich nicht zurücksetzen. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-24, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDie Recordcounter der Zorv 7 "
     "laufen nicht. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-25, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nIRQ konnte nicht belegt "
     "werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-26, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDer Interrupt Request der "
     "Hardware bleibt unerkannt.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-27, 0, "Zorv 7 Initialisierungsfehler", 16,
     "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nFalsche Version des Moduls "
     "zorv7.VXD\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-28, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nDirectSound Modul konnte nicht "
     "initialisiert werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-29, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nMidi Modul konnte nicht "
     "initialisiert werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-30, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nFpga konnte nicht "
     "initialisiert werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-31, 3, "Zorv 7 Initialisierungsfehler", 16,
     "Die Hardware der Zorv 7 Karte #3 konnte nicht initialisiert werden. \r\nKartenspeicher "
     "fehlerhaft.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-49, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nFehler bei I/O Operation mit "
     "Kernel.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-49, kNoDevice, "Zorv 7 Fehler", 16,
     "Das Gerät  konnte nicht geöffnet werden. \r\nFehler bei I/O Operation mit Kernel.\r\nKeine "
     "Audiofunktionen auf diesem Gerät verfügbar."},
    {-51, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" kann momentan nicht mit der Samplerate 48000 Hz geöffnet "
     "werden.\r\nDer angeschlossene Clock Generator wird bereits durch ein anderes Gerät mit der Samplerate "
     "44100 Hz betrieben."},
    {-52, kDevice, "Zorv 7 Warnung", 64,
     "Die für das Gerät \"Zorv 7 Digital In II\" geforderte Samplerate von 48000 Hz stimmt nicht mit der des "
     "angeschlossenen und Clock Generators (44100 Hz) überein."},
    {-53, kDevice, "Zorv 7 Warnung", 64,
     "Die für das Gerät \"Zorv 7 Digital In II\" geforderte Samplerate von 48000 Hz kann nicht "
     "bereitgestellt werden.\r\nDie Zorv 7 Hardware konnte sich nicht auf den externen Clock einstellen (No "
     "Lock)."},
    {-53, kNoDevice, "Zorv 7 Warnung", 64,
     "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt werden.\r\nDie Zorv "
     "7 Hardware konnte sich nicht auf den externen Clock einstellen (No Lock)."},
    {-54, kDevice, "Zorv 7 Warnung", 64,
     "Die für das Gerät \"Zorv 7 Digital In II\" geforderte Samplerate von 48000 Hz kann nicht "
     "bereitgestellt werden.\r\nDer externe Clock entspricht einer Samplerate von 44100 Hz."},
    {-55, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nDas digitale Wiedergabegrät "
     "läuft.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-56, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nFehler beim Erzeugen eines "
     "Threads.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-57, kDevice, "Zorv 7 Initialisierungsfehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nFehler beim Erzeugen eines Kernel "
     "Ereignisobjects.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-57, kNoDevice, "Zorv 7 Initialisierungsfehler", 16,
     "Das Gerät  konnte nicht geöffnet werden. \r\nFehler beim Erzeugen eines Kernel "
     "Ereignisobjects.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-58, kDevice, "Zorv 7 Initialisierungsfehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nFehler beim Öffnen eines Kernel "
     "Ereignisobjekts.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-59, kDevice, "Zorv 7 Initialisierungsfehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nFehler beim Warten auf "
     "Ereignisobjekt.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-60, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" konnte nicht geöffnet werden. \r\nAdat-Monitoring ist "
     "aktiv.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."},
    {-61, kDevice, "Zorv 7 Fehler", 16,
     "Das Gerät \"Zorv 7 Digital In II\" kann momentan nicht mit der Samplerate 48000 Hz geöffnet "
     "werden.\r\nDie digitalen Aufnahme- und Wiedergabekanäle können nur mit der selben Samplerate "
     "arbeiten."},
    {-9, 0, "Internal Error", 16, "Undefined ErrId"},
    {-12, 0, "Internal Error", 16, "Undefined ErrId"},
    {-16, 0, "Internal Error", 16, "Undefined ErrId"},
    {-32, 0, "Internal Error", 16, "Undefined ErrId"},
    {-40, 0, "Internal Error", 16, "Undefined ErrId"},
    {-48, 0, "Internal Error", 16, "Undefined ErrId"},
    {-62, 0, "Internal Error", 16, "Undefined ErrId"},
    {-70, 0, "Internal Error", 16, "Undefined ErrId"},
    {2, 0, "Internal Error", 16, "Undefined ErrId"},
    {5, 0, "Internal Error", 16, "Undefined ErrId"},
};

// Shows the code's box, answered at once; the box shown, if any.
std::optional<win::MessageBoxInfo> Show(const driverlink::DriverErrorArg& arg, std::int32_t code, int& result) {
    // Without this, history.back() could return a box from an earlier row when the present code
    // shows none.
    win::ClearMessageBoxHistory();
    // The answer has to be waiting before the call, as no user is there to press the button. IDOK
    // is 1, which is the result the callers expect for a shown box.
    win::QueueMessageBoxAnswers({win::IDOK});
    // The return value goes out through the reference, so a caller can check it even when there is
    // no box to return.
    result = driverlink::ShowDriverError(arg, code);
    win::QueueMessageBoxAnswers({});
    auto history = win::MessageBoxHistory();
    // An empty history is a valid outcome, not a failure: the silent codes rely on getting nullopt
    // here. It also keeps back() from being called on an empty container.
    if (history.empty())
        return std::nullopt;
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one. A second box marks the test as failed, and the last one is
    // still handed back.
    EXPECT_EQ(history.size(), 1u);
    return history.back().first;
}

TEST(ShowDriverError, EveryCodeShowsItsBox) {
    for (const auto& c : kBoxes) {
        // All rows share the same checks, so the trace adds the code to a failure message. For
        // -49, -53 and -57, which have two rows, the expected text tells which one failed.
        SCOPED_TRACE(c.code);
        // Starts at a value other than the expected 1, so the check below proves that the call
        // supplied it.
        int result = 0;
        auto box = Show(c.arg, c.code, result);
        // Must stop the test here: the lines below dereference the optional, which is undefined
        // when it is empty. The rows after a missing box are then not run.
        ASSERT_TRUE(box);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, c.title);
        EXPECT_EQ(box->flags, c.flags);
        // The box is shown without a parent window.
        EXPECT_EQ(box->owner, nullptr);
    }
}

// Codes that must return 0 without a box. The argument 3 would fill in a card number if one of
// them did lead to a text.
TEST(ShowDriverError, TheUpAndSilentCodesShowNothing) {
    for (std::int32_t code : {1, 0, -50}) {
        // Set to -1 so that the 0 expected afterwards can only come from the call.
        int result = -1;
        EXPECT_FALSE(Show(3, code, result)) << code;
        EXPECT_EQ(result, 0);
    }
}

// The limit of 63 applies to the sentence "Das Gerät ... konnte nicht geöffnet werden", used here
// through code -56. Texts that place the name in a sentence of their own, such as that of -54,
// take it whole.
TEST(ShowDriverError, ADeviceNameIsCutAtSixtyThreeCharactersOnlyInTheDeviceText) {
    std::string name;
    // Alternates a one-byte "x" with "ä", which takes two bytes in UTF-8: 70 characters in 105
    // bytes. The mix tells a cut counted in characters from one counted in bytes.
    for (int i = 0; i < 70; ++i)
        name += i % 2 ? "ä" : "x";
    // Integer division gives 31 pairs of "x" and "ä" at 3 bytes each, and the 1 adds the "x" that
    // is character 63. That makes 31 * 3 + 1 = 94 bytes, ending on a whole character.
    const std::string kept = name.substr(0, 63 / 2 * 3 + 1); // 32 "x" and 31 "ä"
    int result = 0;
    // The two rates are needed to build the description but do not appear in the text of -56.
    auto box = Show(driverlink::DriverErrorArg(driverlink::DeviceDescription{name, 44100, 48000}), -56, result);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Das Gerät \"" + kept +
                             "\" konnte nicht geöffnet werden. \r\nFehler beim Erzeugen eines "
                             "Threads.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.");
    // Three copies make a name of 210 characters or 315 bytes, far beyond the 63 that the other
    // sentence allows.
    box = Show(driverlink::DriverErrorArg(driverlink::DeviceDescription{name + name + name, 44100, 48000}), -54,
               result);
    ASSERT_TRUE(box);
    // Shows that the finished text is not held to 256 bytes either; the name alone is longer than
    // that.
    EXPECT_GT(box->text.size(), 256u);
    // The rates are the other way round than in kDevice: 44100 is now the requested one and 48000
    // that of the clock.
    EXPECT_EQ(box->text,
              "Die für das Gerät \"" + name + name + name +
                  "\" geforderte Samplerate von 44100 Hz kann nicht bereitgestellt werden.\r\nDer externe "
                  "Clock entspricht einer Samplerate von 48000 Hz.");
}

// Calls the display step directly, with a ready-made record instead of a code, so no lookup or
// formatting takes part.
TEST(ShowErrorBox, ShowsTheRecordWithoutOwnerAndReportsIt) {
    win::ClearMessageBoxHistory();
    win::QueueMessageBoxAnswers({win::IDOK});
    // The braces fill the record in the order text, caption, flags. The 1 returned is the queued
    // IDOK.
    EXPECT_EQ(driverlink::ShowErrorBox({"text", "caption", 64}), 1);
    auto history = win::MessageBoxHistory();
    // Has to hold before history[0] is read, since indexing an empty history is undefined.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].first.text, "text");
    EXPECT_EQ(history[0].first.caption, "caption");
    EXPECT_EQ(history[0].first.flags, 64u);
}

} // namespace
