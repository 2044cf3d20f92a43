#pragma once

#include <QByteArray>

#include <array>

// The two register blocks that cyclic polling reads in turn.
namespace qvn {

struct ReadBlock {
    int firstIndex;           // first image entry the block's decoder fills
    int lastIndex;            // last image entry
    QByteArray startText;     // start register, 4 hex digits, as the request carries it
    QByteArray countText;     // register count, 4 hex digits
    QByteArray byteCountText; // byte count a reply must carry, 2 hex digits
};

using ReadBlockTable = std::array<ReadBlock, 2>;

inline ReadBlockTable MakeReadBlocks() {
    return {{
        {1, 127, "0001", "007F", "FE"}, // block 0: status, InputRegs
        {1, 51, "1001", "0033", "66"},  // block 1: network, NetRegs
    }};
}

} // namespace qvn
