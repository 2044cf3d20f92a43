/*
 * Appends register and value pairs to the write queue, refusing them when it is full or abandoned.
 */
#include "RegWriteQueue.h"

#include <cstddef>

namespace qvn {

bool RegisterWriteQueue::QueueWrite(int reg, int value) {
    if (count < 0 || count >= Capacity)
        return false;
    registers[std::size_t(count)] = reg;
    values[std::size_t(count)] = value;
    ++count;
    return true;
}

} // namespace qvn
