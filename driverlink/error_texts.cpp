/*
 * Maps driver codes to message-box texts and completes those that name a card or a device.
 * MessageOfCode looks the code up in a constant table and returns a raw text together with its
 * TextForm, which tells the caller which builder to pass it to. The three builders write into one
 * string, sharedText, and return a reference to it. A result therefore has to be used or copied
 * before the next builder call, and the builders must not run on two threads at once.
 */
#include "driverlink/error_texts.h"

#include <array>

#include "platform/win/msgbox.h"

namespace driverlink {

namespace {

constexpr const char* kTitleError = "Zorv 7 Fehler";
constexpr const char* kTitleInit = "Zorv 7 Initialisierungsfehler";
constexpr const char* kTitleWarning = "Zorv 7 Warnung";
constexpr const char* kTitleInternal = "Internal Error";

// Counted in characters, not bytes; DeviceErrorText applies it, while DeviceFormatText inserts the
// whole name.
constexpr std::size_t kDeviceNameChars = 63;

// MB_OK is 0, so the icon alone decides the value.
constexpr win::UINT kErrorFlags = win::MB_ICONERROR | win::MB_OK;         // 16
constexpr win::UINT kWarningFlags = win::MB_ICONINFORMATION | win::MB_OK; // 64

// Error, Init and Warning tie each title to its flags, so that a table entry gives only form and
// text. Error and Init differ in the title alone.
constexpr CodeMessage Error(TextForm form, const char* text) {
    return {form, kTitleError, text, kErrorFlags};
}
constexpr CodeMessage Init(TextForm form, const char* text) {
    return {form, kTitleInit, text, kErrorFlags};
}
// Used for the clock and samplerate codes -52 to -54.
constexpr CodeMessage Warning(TextForm form, const char* text) {
    return {form, kTitleWarning, text, kWarningFlags};
}

struct CodeEntry {
    std::int32_t code;
    CodeMessage message;
};

// The form must suit the text. Card and Device texts are fragments that get an opening sentence in
// front; DeviceErrorText also adds the closing sentence about missing audio functions, so Device
// texts leave it out, whereas Card texts bring their own. Format texts may hold %s for the name
// and up to two %d, requested rate first. A new entry needs the array size raised too: too many
// entries do not compile, and too few leave zeroed ones.
constexpr std::array<CodeEntry, 35> kCodes{{
    {-1, Error(TextForm::Fixed, "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nNicht genügend "
                                "Speicher verfügbar.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-2, Error(TextForm::Card, "Fehler beim Lesen der Datei RBT Datei.")},
    {-3, Error(TextForm::Card, "Die passende .RBT Datei konnte nicht im Systemverzeichnis von Windows "
                               "gefunden werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-4, Error(TextForm::Card,
               "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nFehlende Timerresourcen im Windows "
               "System.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-5, Error(TextForm::Device,
               "Das Aktivieren dieses Gerätes macht eine Reinitialisierung der Hardware notwendig.\r\nDies "
               "ist derzeit nicht möglich, da andere Geräte der Karte arbeiten.")},
    {-6,
     Error(TextForm::Fixed, "Die Einstellungen des Zorv 7 Treibers können derzeit nicht geändert "
                            "werden.\r\nBeenden Sie erst alle Anwendungen, welche die Zorv 7 verwenden.")},
    {-7,
     Error(TextForm::Fixed, "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nFehler beim Lesen der "
                            "Systemregistrierung.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-8, Error(TextForm::Fixed, "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nSorry, interner "
                                "Zeigerfehler.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-17,
     Init(TextForm::Fixed, "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nDas Modul zorv7.VXD "
                           "wurde nicht geladen.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-18, Init(TextForm::Fixed,
               "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nKernel Driver Device konnte nicht "
               "geöffnet werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-19, Init(TextForm::Fixed,
               "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nKernel Audio Devices konnten nicht "
               "geöffnet werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-20, Init(TextForm::Fixed, "Fehler beim Erzeugen eines Kernel Ereignisobjects.\r\nKeine Audiofunktionen "
                                "auf diesem Gerät verfügbar.")},
    {-21, Init(TextForm::Card, "Die Playcounter der Zorv 7 ließen sich nicht zurücksetzen. \r\nKeine "
                               "Audiofunktionen auf diesem Gerät verfügbar.")},
    {-22,
     Init(TextForm::Card,
          "Die Playcounter der Zorv 7 laufen nicht. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-23, Init(TextForm::Card, "Die Recordcounter der Zorv 7 ließen sich nicht zurücksetzen. \r\nKeine "
                               "Audiofunktionen auf diesem Gerät verfügbar.")},
    {-24,
     Init(
         TextForm::Card,
         "Die Recordcounter der Zorv 7 laufen nicht. \r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-25, Init(TextForm::Card,
               "IRQ konnte nicht belegt werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-26, Init(TextForm::Card, "Der Interrupt Request der Hardware bleibt unerkannt.\r\nKeine "
                               "Audiofunktionen auf diesem Gerät verfügbar.")},
    {-27, Init(TextForm::Fixed, "Der Zorv 7 Treiber konnte nicht initialisiert werden. \r\nFalsche Version "
                                "des Moduls zorv7.VXD\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-28, Init(TextForm::Card, "DirectSound Modul konnte nicht initialisiert werden.\r\nKeine "
                               "Audiofunktionen auf diesem Gerät verfügbar.")},
    {-29, Init(TextForm::Card, "Midi Modul konnte nicht initialisiert werden.\r\nKeine Audiofunktionen auf "
                               "diesem Gerät verfügbar.")},
    {-30,
     Init(TextForm::Card,
          "Fpga konnte nicht initialisiert werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-31,
     Init(TextForm::Card, "Kartenspeicher fehlerhaft.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.")},
    {-49, Error(TextForm::Device, "Fehler bei I/O Operation mit Kernel.")},
    {-51, Error(TextForm::Format, "Das Gerät \"%s\" kann momentan nicht mit der Samplerate %d Hz geöffnet "
                                  "werden.\r\nDer angeschlossene Clock Generator wird bereits durch ein "
                                  "anderes Gerät mit der Samplerate %d Hz betrieben.")},
    {-52, Warning(TextForm::Format, "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz stimmt nicht "
                                    "mit der des angeschlossenen und Clock Generators (%d Hz) überein.")},
    {-53,
     Warning(
         TextForm::Format,
         "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt werden.\r\nDie "
         "Zorv 7 Hardware konnte sich nicht auf den externen Clock einstellen (No Lock).")},
    {-54, Warning(TextForm::Format,
                  "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt "
                  "werden.\r\nDer externe Clock entspricht einer Samplerate von %d Hz.")},
    {-55, Error(TextForm::Device, "Das digitale Wiedergabegrät läuft.")},
    {-56, Error(TextForm::Device, "Fehler beim Erzeugen eines Threads.")},
    {-57, Init(TextForm::Device, "Fehler beim Erzeugen eines Kernel Ereignisobjects.")},
    {-58, Init(TextForm::Device, "Fehler beim Öffnen eines Kernel Ereignisobjekts.")},
    {-59, Init(TextForm::Device, "Fehler beim Warten auf Ereignisobjekt.")},
    {-60, Error(TextForm::Device, "Adat-Monitoring ist aktiv.")},
    {-61, Error(TextForm::Format,
                "Das Gerät \"%s\" kann momentan nicht mit der Samplerate %d Hz geöffnet werden.\r\nDie "
                "digitalen Aufnahme- und Wiedergabekanäle können nur mit der selben Samplerate arbeiten.")},
}};

// Replaced by each builder before it appends its text argument, so that argument must not be a
// view into this string.
std::string sharedText;

// The byte length of the first chars UTF-8 characters of text.
std::size_t Utf8Prefix(std::string_view text, std::size_t chars) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character; any other byte starts one.
        bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // Stops at the start of the character after the last wanted one, so a character is never
        // split. For "Gerät" and 4 characters the two bytes of "ä" are both passed and the result
        // is 5. A shorter text runs to its end and is kept whole.
        if (starts && seen++ == chars)
            break;
    }
    return at;
}

} // namespace

// Goes through the table from the top and takes the first entry with the code.
CodeMessage MessageOfCode(std::int32_t code) {
    // Title and text are null here, so callers must test the form before they use them.
    if (code == 1 || code == 0 || code == -50)
        return {TextForm::None, nullptr, nullptr, 0};
    for (const auto& entry : kCodes)
        if (entry.code == code)
            return entry.message;
    // Reached by codes without an entry, -9 for example; the Fixed form means that no card or
    // device is named.
    return {TextForm::Fixed, kTitleInternal, "Undefined ErrId", kErrorFlags};
}

const std::string& CardErrorText(std::int32_t cardNumber, std::string_view text) {
    // The number is printed as given, without an offset: 0 would appear as #0.
    sharedText = "Die Hardware der Zorv 7 Karte #" + std::to_string(cardNumber) +
                 " konnte nicht initialisiert werden. \r\n";
    sharedText += text;
    return sharedText;
}

const std::string& DeviceErrorText(const DeviceDescription* device, std::string_view text) {
    sharedText = "Das Gerät ";
    // The name is cut before the quotes are added, so the closing quote is there even for a long
    // name.
    if (device)
        sharedText += "\"" + device->name.substr(0, Utf8Prefix(device->name, kDeviceNameChars)) + "\"";
    sharedText += " konnte nicht geöffnet werden. \r\n";
    sharedText += text;
    sharedText += "\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.";
    return sharedText;
}

const std::string& DeviceFormatText(const DeviceDescription* device, std::string_view text) {
    sharedText.clear();
    if (!device) {
        // With no name or rates to fill in, the placeholders stay visible as they are.
        sharedText = text;
        return sharedText;
    }
    // In the order in which the texts use them; a text with a single %d, such as that of -53,
    // shows only the requested rate.
    const std::int32_t rates[] = {device->requestedRate, device->clockRate};
    std::size_t nextRate = 0;
    // Scans the template and not the result, so a "%d" inside a device name is not replaced. With
    // the rates 44100 and 48000, the text of -54 gets 44100 at its first %d and 48000 at its
    // second.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("%s")) {
            sharedText += device->name;
            // Steps over the placeholder's second character; the loop steps over the first.
            ++i;
        } else if (rest.starts_with("%d") && nextRate < std::size(rates)) {
            sharedText += std::to_string(rates[nextRate++]);
            ++i;
        } else {
            // Copies byte by byte; the bytes of an umlaut follow each other unchanged, so UTF-8
            // stays intact.
            sharedText += text[i];
        }
    }
    return sharedText;
}

} // namespace driverlink
