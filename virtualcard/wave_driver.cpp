/*
 * Answers the wave messages that winmm sends for the cards' devices. The output and input entries
 * meet in Entry, which handles the device count, capabilities, open and close here and passes
 * other messages to PrivateMessage together with the instance they name. Open issues the instance
 * numbers and Close retires them, and both leave a line in the trace. The hardware mutex is held
 * for the whole of each message and of each DriverConfig run, so the helpers below Entry rely on
 * it and do not lock.
 */
#include "virtualcard/wave_driver.h"

#include <algorithm>
#include <cstring>

#include "virtualcard/driver_config.h"
#include "virtualcard/installation.h"
#include "virtualcard/wave_driver_impl.h"

namespace virtualcard {

namespace {

using namespace win;

constexpr MMVERSION kDriverVersion = 0x0206;
constexpr DWORD kAllPcmFormats = 0x0FFF; // 11, 22 and 44 kHz; mono and stereo; 8 and 16 bit
constexpr DWORD kVolumeSupport = 0x000C; // WAVECAPS_VOLUME | WAVECAPS_LRVOLUME
constexpr char kControlTag[4] = {'C', 'T', 'R', 'L'};

// PCM, 2 channels, 44100 Hz, 176400 bytes/s, alignment 4, 16 bits, then "CTRL" as its 4 extra bytes.
bool IsControlFormat(const WAVEFORMATEX* format) {
    // The order matters: cbSize is compared before the tag behind the structure is read, so those
    // four bytes are touched only when the format declares them.
    return format && format->wFormatTag == WAVE_FORMAT_PCM && format->nChannels == 2 &&
           format->nSamplesPerSec == 44100 && format->nAvgBytesPerSec == 176400 && format->nBlockAlign == 4 &&
           format->wBitsPerSample == 16 && format->cbSize == sizeof kControlTag &&
           std::memcmp(reinterpret_cast<const char*>(format) + sizeof(WAVEFORMATEX), kControlTag,
                       sizeof kControlTag) == 0;
}

template <class Caps> void FillCommon(Caps& caps, Device device, int card) {
    caps.wMid = kManufacturerId;
    caps.wPid = Info(device).productId;
    caps.vDriverVersion = kDriverVersion;
    std::string name = DeviceName(device, card);
    // Copies the terminator too when it fits. With MAXPNAMELEN at 32, a 40-character name fills
    // all 32 bytes and the next line cuts it to 31 and a terminator.
    std::memcpy(caps.szPname, name.c_str(), std::min<std::size_t>(name.size() + 1, MAXPNAMELEN));
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    caps.dwFormats = kAllPcmFormats;
    caps.wChannels = 2;
}

} // namespace

TraceLine& AddDeviceFields(TraceLine& line, int card, bool analog) {
    return line.Int("card", card).Str("kind", analog ? "analog" : "digital");
}

std::shared_ptr<DriverModule> CreateWaveDriver(const std::filesystem::path& machineRoot) {
    return std::make_shared<WaveDriver>(machineRoot);
}

void RegisterWaveDriver() {
    RegisterBuiltInDriver(kDriverId, &CreateWaveDriver);
}

DWORD WaveDriver::wodMessage(UINT device, UINT msg, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2) {
    return Entry(false, device, msg, user, p1, p2);
}

DWORD WaveDriver::widMessage(UINT device, UINT msg, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2) {
    return Entry(true, device, msg, user, p1, p2);
}

RunDllEntry WaveDriver::Export(std::string_view name) {
    if (name != "DriverConfig")
        return {};
    // The captured pointer keeps the driver alive as long as the entry is held. shared_from_this
    // needs an owning shared_ptr, which CreateWaveDriver provides.
    return [self = shared_from_this()](HWND, HINSTANCE, LPCSTR parameters, INT) {
        std::lock_guard lock(self->hardware_.mutex);
        RunDriverConfig(self->hardware_, parameters ? parameters : "");
    };
}

DWORD WaveDriver::Entry(bool input, UINT device, UINT msg, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2) {
    std::lock_guard lock(hardware_.mutex);
    // Each card has two devices in each direction, so 3 cards give 6 here. The count comes from
    // the current state, so it follows a change of the cards while the driver is loaded.
    if (msg == (input ? WIDM_GETNUMDEVS : WODM_GETNUMDEVS))
        return DWORD(2 * hardware_.store.Current().cards);
    if (msg == (input ? WIDM_GETDEVCAPS : WODM_GETDEVCAPS))
        return Caps(input, device, reinterpret_cast<void*>(p1), DWORD(p2));
    // For an open, user is the address that receives the new instance number; for later messages
    // it is that number itself.
    if (msg == (input ? WIDM_OPEN : WODM_OPEN)) {
        auto* desc = reinterpret_cast<const WAVEOPENDESC*>(p1);
        if (!desc || !user)
            return MMSYSERR_INVALPARAM;
        return Open(input, device, reinterpret_cast<DWORD_PTR*>(user), *desc, DWORD(p2));
    }
    if (msg == (input ? WIDM_CLOSE : WODM_CLOSE))
        return Close(user);
    auto found = instances_.find(user);
    // A number issued for an output device is refused on the input entry, and the other way round.
    if (found == instances_.end() || found->second.input != input)
        return MMSYSERR_INVALHANDLE;
    return PrivateMessage(found->second, msg, p1, p2);
}

DWORD WaveDriver::Caps(bool input, UINT device, void* caps, DWORD size) {
    if (!caps)
        return MMSYSERR_INVALPARAM;
    // Devices count from 0, so with 2 cards the numbers 0 to 3 pass and 4 is refused.
    if (device >= DWORD(2 * hardware_.store.Current().cards))
        return MMSYSERR_BADDEVICEID;
    Device kind = DeviceOf(input, AnalogOfNumber(device));
    int card = CardOfNumber(device);
    if (input) {
        WAVEINCAPSA in{};
        FillCommon(in, kind, card);
        // The caller's size limits the copy: a smaller structure gets only the leading bytes, and
        // a larger one is not filled past sizeof in.
        std::memcpy(caps, &in, std::min<DWORD>(size, sizeof in));
    } else {
        WAVEOUTCAPSA out{};
        FillCommon(out, kind, card);
        out.dwSupport = Info(kind).analog ? kVolumeSupport : 0;
        std::memcpy(caps, &out, std::min<DWORD>(size, sizeof out));
    }
    return MMSYSERR_NOERROR;
}

DWORD WaveDriver::Open(bool input, UINT device, DWORD_PTR* instance, const WAVEOPENDESC& desc, DWORD flags) {
    int card = CardOfNumber(device);
    bool analog = AnalogOfNumber(device);
    DWORD result = MMSYSERR_NOERROR;
    // The first check that fails decides the result. The device number must come first, because
    // card indexes the state's cards in the failOpen check. A WAVE_FORMAT_QUERY runs through the
    // same checks but gets no instance, so *instance stays untouched.
    if (device >= DWORD(2 * hardware_.store.Current().cards))
        result = MMSYSERR_BADDEVICEID;
    else if (!IsControlFormat(desc.lpFormat))
        result = WAVERR_BADFORMAT;
    else if (DWORD failure = hardware_.store.Current().card[card].failOpen[int(DeviceOf(input, analog))])
        result = failure;
    else if (!(flags & WAVE_FORMAT_QUERY)) {
        *instance = nextInstance_++;
        // Numbers count up from 1 and are not handed out again after a close, so a stale one finds
        // no entry.
        instances_.emplace(*instance, Instance{input, card, analog, desc.hWave});
    }
    // Reached on every path, so refused opens and queries are traced as well, with their result.
    TraceLine line;
    line.Str("op", "open").Str("dir", input ? "in" : "out").Int("device", device);
    AddDeviceFields(line, card, analog).Int("handle", desc.hWave).Int("result", result);
    hardware_.trace.Append(line);
    return result;
}

DWORD WaveDriver::Close(DWORD_PTR instance) {
    auto found = instances_.find(instance);
    if (found == instances_.end())
        return MMSYSERR_INVALHANDLE;
    const Instance& closing = found->second;
    TraceLine line;
    line.Str("op", "close").Str("dir", closing.input ? "in" : "out").Int("handle", closing.handle);
    AddDeviceFields(line, closing.card, closing.analog).Int("result", MMSYSERR_NOERROR);
    // closing refers into the map, so the line is filled before the entry goes. Erasing also drops
    // the handle's metering mark, so a closed handle no longer counts towards measuring its
    // device.
    instances_.erase(found);
    hardware_.trace.Append(line);
    return MMSYSERR_NOERROR;
}

} // namespace virtualcard
