#pragma once

#include "engine/platform/SystemLanguage.h"

#include <cstdint>
#include <iosfwd>
#include <string>

struct ifaddrs;

namespace engine {

/// Facts about the machine the host runs on, as a phone would report them.
class DeviceInfo {
public:
    /// The operating system's description ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64").
    static std::string OperatingSystem();
    /// The machine's model (from the firmware tables), or "PC" when it gives none.
    static std::string DeviceModel();
    /// The machine's network name.
    static std::string DeviceName();
    /// A stable identifier of this machine that does not give away its machine id, or "?" without one.
    static std::string DeviceUniqueIdentifier();
    /// The identifier made from the first word of `machineId` (laid out as /etc/machine-id is).
    static std::string DeviceUniqueIdentifier(std::istream& machineId);
    /// The processor's model name, from /proc/cpuinfo, or "?" when it names none.
    static std::string ProcessorType();
    /// The first "model name" of `cpuinfo` (laid out as /proc/cpuinfo is), or "?".
    static std::string ProcessorType(std::istream& cpuinfo);
    /// The number of threads the processor runs at once.
    static unsigned int ProcessorCount();
    /// The physical memory, in bytes.
    static std::uint64_t SystemMemoryBytes();
    /// Whether the machine is on a local network: some interface other than loopback is up, running and
    /// has an IPv4 or IPv6 address.
    static bool LocalNetworkUp();
    /// Whether any interface of the list `getifaddrs` made is one `LocalNetworkUp` looks for.
    static bool LocalNetworkUp(const ifaddrs* interfaces);
    /// The system locale ("en_US"), from LC_ALL, LC_MESSAGES or LANG; "en_US" when none is set.
    static std::string SystemLocale();
    /// The language of the system locale ("fr_CA" is French; "zh_TW" traditional Chinese).
    static SystemLanguage Language();
    /// The country part of the system locale ("US"), or the empty text.
    static std::string LocaleCountry();
    /// The local time zone's standard offset from UTC in seconds (east positive, daylight saving ignored).
    static int StandardUtcOffsetSeconds();
};

} // namespace engine
