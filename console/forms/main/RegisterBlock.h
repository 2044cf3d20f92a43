#pragma once

#include <QByteArray>

#include <array>

namespace qvn {

// Registers of a polled block out of a reply's data, high byte first: image[first..last].
// Stops at the end of the data, so a short payload leaves the rest of the image as it was.
template <size_t N> void StoreBlock(const QByteArray& data, std::array<int, N>& image, int first, int last) {
    for (int r = first; r <= last && r < int(N); ++r) {
        const int offset = 2 * (r - first);
        if (offset + 1 >= data.size())
            break;
        image[size_t(r)] = quint8(data[offset]) * 256 + quint8(data[offset + 1]);
    }
}

} // namespace qvn
