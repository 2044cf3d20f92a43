#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Reads a fuzz input front to back: a few set-up bytes, then steps. Past the end every read
// gives zeros, so any input, however short, is a whole run.
namespace qvn::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool atEnd() const { return offset >= size; }
    size_t position() const { return offset; }
    uint8_t byte() { return offset < size ? data[offset++] : 0; }
    int word() { return byte() * 256 + byte(); }
    // Up to count bytes, fewer at the end of the input.
    QByteArray bytes(size_t count) {
        const size_t taken = count < size - offset ? count : size - offset;
        QByteArray piece(reinterpret_cast<const char*>(data + offset), qsizetype(taken));
        offset += taken;
        return piece;
    }
    QByteArray rest() { return bytes(size - offset); }

private:
    const uint8_t* data;
    size_t size;
    size_t offset = 0;
};

// Stops the run with a report libFuzzer keeps as a crash: the input broke a rule of the program.
[[noreturn]] void Violation(const char* rule);

#define QVN_FUZZ_REQUIRE(condition)                                                                          \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::qvn::fuzz::Violation(#condition);                                                              \
    } while (false)

} // namespace qvn::fuzz
