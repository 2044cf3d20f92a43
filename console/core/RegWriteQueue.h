#pragma once

#include <array>

// Single-register writes of the settings dialogs. A dialog fills entries 1 upwards and starts
// the batch; the pair queued last goes out first and every echo sends the next lower pair, one
// at a time. Entry 0 belongs to the closing charge-limit write that follows a batch which set
// the battery capacity.
namespace qvn {

struct RegisterWriteQueue {
    static constexpr int Capacity = 400;
    // The batch has ended and an echo belongs to no batch: neither sends nor reports anything.
    static constexpr int Abandoned = -1;

    std::array<int, Capacity> registers{};
    std::array<int, Capacity> values{};
    // While filling: the next free entry. While the batch runs: the entry sent next. 0: the batch
    // has ended. Abandoned: its dialog was left.
    int count = 0;
    // A batch has been started (its first write may still wait for the link) and its last echo,
    // that of its closing write included, has not come.
    bool running = false;
    // The register and value of the write on the link: only their echo moves the batch on.
    int awaitedRegister = -1;
    int awaitedValue = -1;
    // On TCP the write took the link from polling (RectMode 20) and must give it back when the
    // batch ends, however it ends.
    bool holdsLink = false;
    // The batch's last echo came and the closing write of entry 0 follows, or is on the link.
    bool closingWrite = false;
    // The dialog that started the batch was closed while it ran: the batch goes on, and the link
    // goes back to polling when it ends (its closing write included), however it ends.
    bool linkBackAtEnd = false;
    // An OK was refused while the batch ran, because it ran: the batch's result box says whose
    // result it is, so that it is not taken for the refused setting's.
    bool refusedMeanwhile = false;

    // Starts a new batch (entry 0 stays free).
    void begin() { count = 1; }
    // Appends a pair; false when the queue is full (the pair is not queued).
    bool QueueWrite(int reg, int value);
    bool hasPairs() const { return count > 1; }
};

} // namespace qvn
