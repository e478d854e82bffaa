/*
 * Feeds made-up system data to DeviceInfo: processor text and machine ids as streams, and network
 * interfaces as a linked list. The results therefore do not depend on the machine that runs the
 * tests. Where nothing usable is found, the text functions must answer "?" and the network check
 * false.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

// The first case names two processors with different models, so taking the last match would fail.
TEST(DeviceInfo, ProcessorTypeIsTheFirstModelNameOfCpuinfo) {
    struct Case {
        const char* cpuinfo;
        const char* expected;
    };
    const Case cases[] = {
        {"processor\t: 0\nvendor_id\t: Acme\nmodel name\t: Acme Swift 9 @ 3.0GHz\nflags\t\t: fpu\n\n"
         "processor\t: 1\nmodel name\t: Acme Slow 1\n",
         "Acme Swift 9 @ 3.0GHz"},
        // Some processors' kernels name no model at all.
        {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU part\t: 0xd08\n", "?"},
        {"", "?"},
        // A model line that ends at its colon names nothing, and must not throw.
        {"model name\t:", "?"},
    };
    for (const Case& c : cases) {
        std::istringstream cpuinfo(c.cpuinfo);
        EXPECT_EQ(DeviceInfo::ProcessorType(cpuinfo), c.expected) << c.cpuinfo;
    }
}

TEST(DeviceInfo, UniqueIdentifierIsStableAndHidesTheMachineId) {
    // A new stream for each call, because reading uses a stream up and the same id is asked for
    // more than once.
    const auto identifier = [](const std::string& machineId) {
        std::istringstream in(machineId);
        return DeviceInfo::DeviceUniqueIdentifier(in);
    };
    const std::string machineId = "4f1c2e9a7b6d4c3e8a9b0c1d2e3f4a5b";
    const std::string id = identifier(machineId + "\n");
    // regex_match has to cover the whole text, so this demands exactly 16 lower-case hex digits.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
    EXPECT_EQ(machineId.find(id), std::string::npos) << "the identifier shows part of the machine id";
    EXPECT_EQ(identifier(machineId), id) << "the line's end is not part of the id";
    // Differs from the first id in its first digit alone, which must be enough to change the
    // result.
    EXPECT_NE(identifier("5f1c2e9a7b6d4c3e8a9b0c1d2e3f4a5b"), id);
    EXPECT_EQ(identifier(""), "?");
    // Blank input counts as no id at all, like the empty text above.
    EXPECT_EQ(identifier(" \n"), "?");
}

// A list of interfaces as getifaddrs makes one: each with its flags and, when it has one, an address family.
class Interfaces {
public:
    // AF_UNSPEC marks an interface without an address. The name is kept as a pointer and not
    // copied, so it must outlive the list; string literals do.
    void Add(const char* name, unsigned int flags, int family) {
        auto& address = addresses.emplace_back();
        address.sa_family = static_cast<sa_family_t>(family);
        entries.push_back(ifaddrs{});
        entries.back().ifa_name = const_cast<char*>(name);
        entries.back().ifa_flags = flags;
        hasAddress.push_back(family != AF_UNSPEC);
    }
    // Links the entries here and not in Add, because a growing vector moves its elements and would
    // leave earlier pointers dangling. For the same reason the list holds only until the next Add
    // or the end of this object.
    const ifaddrs* List() {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].ifa_addr = hasAddress[i] ? &addresses[i] : nullptr;
            entries[i].ifa_next = i + 1 < entries.size() ? &entries[i + 1] : nullptr;
        }
        return entries.empty() ? nullptr : entries.data();
    }

private:
    // The three vectors run in step: the same index means the same interface.
    std::vector<ifaddrs> entries;
    std::vector<sockaddr> addresses;
    std::vector<bool> hasAddress;
};

TEST(DeviceInfo, LocalNetworkNeedsARunningAddressedInterfaceOtherThanLoopback) {
    // Both flags are needed; two of the cases leave out one each and must be refused.
    constexpr unsigned int Running = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        unsigned int flags;
        int family;
        bool up;
    };
    const Case cases[] = {
        {"an IPv4 interface up and running", Running, AF_INET, true},
        {"an IPv6 interface up and running", Running, AF_INET6, true},
        {"loopback", Running | IFF_LOOPBACK, AF_INET, false},
        {"up without a carrier", IFF_UP, AF_INET, false},
        {"running but switched down", IFF_RUNNING, AF_INET, false},
        {"a link-layer entry", Running, AF_PACKET, false},
        {"no address", Running, AF_UNSPEC, false},
    };
    // Each case runs alone and again behind loopback, which must neither count as a network nor
    // end the search before the next entry.
    for (const Case& c : cases) {
        Interfaces alone;
        alone.Add("eth0", c.flags, c.family);
        EXPECT_EQ(DeviceInfo::LocalNetworkUp(alone.List()), c.up) << c.what;
        Interfaces afterLoopback;
        afterLoopback.Add("lo", Running | IFF_LOOPBACK, AF_INET);
        afterLoopback.Add("eth0", c.flags, c.family);
        EXPECT_EQ(DeviceInfo::LocalNetworkUp(afterLoopback.List()), c.up) << c.what << ", after loopback";
    }
    // A null list means no interfaces at all, and must give false without being followed.
    EXPECT_FALSE(DeviceInfo::LocalNetworkUp(nullptr));
}

} // namespace
} // namespace engine
