#include "WriteHold.h"

namespace qvn {

void AwaitEcho(MainState& state, int reg) {
    state.RegWriteQueue.echoTicksLeft = EchoWaitTicks;
    state.RegWriteQueue.awaitedRegister = reg;
}

bool IsAwaitedEcho(const MainState& state, const QByteArray& reply) {
    if (reply.size() < 2)
        return false;
    const int reg = quint8(reply.at(0)) * 256 + quint8(reply.at(1));
    return reg == state.RegWriteQueue.awaitedRegister;
}

void EchoesComplete(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    queue.running = false;
    queue.echoTicksLeft = 0;
    queue.awaitedRegister = -1;
    queue.holdsLink = false;
}

void EndWritesWithoutEcho(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    const bool heldLink = queue.holdsLink;
    queue.count = RegisterWriteQueue::Abandoned;
    EchoesComplete(state);
    state.FinalWritePending = 0;
    if (heldLink && state.RectMode == rect_mode::DialogOwnsLink) {
        state.RectMode = rect_mode::Poll;
        state.SendNow = 1;
    }
}

void CountEchoWait(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    if (!queue.running || queue.echoTicksLeft <= 0)
        return;
    if (--queue.echoTicksLeft == 0)
        EndWritesWithoutEcho(state);
}

} // namespace qvn
