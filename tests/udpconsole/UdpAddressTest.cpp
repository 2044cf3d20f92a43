// The one reading of an IPv4 address that the bind, the send and the source check share.
#include "udpconsole/core/UdpAddress.h"

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

// Packs four octets with the first in the top byte, so Ip(192, 168, 30, 70) is 0xC0A81E46, the
// value ParseIPv4 must return.
constexpr quint32 Ip(quint32 a, quint32 b, quint32 c, quint32 d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// Each octet is read as decimal whatever its leading zeros, so "030" gives 30 and "010" gives 10.
// Spaces around the whole text are ignored, but an octet of four digits such as "0010" fails.
TEST(ParseIPv4Test, DottedDecimalWithLeadingZerosOnly) {
    struct Case {
        const char* text;
        std::optional<quint32> value;
    };
    // The failure message quotes the input, so its spaces show.
    for (const Case& c : {
             Case{"192.168.030.070", Ip(192, 168, 30, 70)},
             Case{"127.0.0.010", Ip(127, 0, 0, 10)}, // not octal 8
             Case{" 10.0.0.1 ", Ip(10, 0, 0, 1)},
             Case{"0.0.0.0", Ip(0, 0, 0, 0)},
             Case{"255.255.255.255", Ip(255, 255, 255, 255)},
             Case{"1.2.3", std::nullopt},
             Case{"256.1.1.1", std::nullopt},
             Case{"1.2.3.4.5", std::nullopt},
             Case{"0x1.2.3.4", std::nullopt},
             Case{"", std::nullopt},
             Case{"a.b.c.d", std::nullopt},
             Case{"1..2.3", std::nullopt},
             Case{"1.2.3.4 5", std::nullopt},
             Case{"-1.2.3.4", std::nullopt},
             Case{"0010.1.1.1", std::nullopt},
         })
        EXPECT_EQ(ParseIPv4(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace qvn::udp
