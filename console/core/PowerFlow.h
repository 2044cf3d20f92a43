#pragma once

// The moving arrows of the power-flow picture, without any widget: four frame counters and the
// flags that remember which way energy went. Timer4 of the main window shows the frames of the
// counters as they stand, then steps them once from the last decoded status registers.
namespace qvn {

// The frame (1 to 11) of each strip to show: picture Image_<strip><frame>.
struct FlowFrames {
    int ac = 1;
    int rect = 1;
    int sys = 1;
    int batt = 1;

    friend bool operator==(const FlowFrames&, const FlowFrames&) = default;
};

// Which of the two battery pictures shows; an idle battery shows the discharging one.
enum class BattPicture { Discharging, Charging };

struct PowerFlow {
    static constexpr int FrameCount = 11;
    static constexpr int LastStep = FrameCount - 1;
    // AC at or below this many volts counts as absent: the AC and rectifier strips stand still.
    static constexpr int AcPresentAbove = 50;

    // FlowFlags bits. The rectifier strip moves while any bit is set, i.e. while the rectifier
    // feeds the battery or the load.
    static constexpr int FlowCharging = 0x01;
    static constexpr int FlowLoad = 0x04;
    static constexpr int FlowLoadHigh = 0x10; // nothing sets it, but the load bit takes it along

    // Counters 0 to 10; counter k shows frame k + 1.
    int AcStep = 0;
    int RectStep = 0;
    int SysStep = 0;
    int BattStep = 0;
    int FlowFlags = 0;
    BattPicture Battery = BattPicture::Discharging;

    // The frames this tick shows: read before step().
    FlowFrames frames() const { return {AcStep + 1, RectStep + 1, SysStep + 1, BattStep + 1}; }

    // One tick: registers 7 (AC volts), 12 (load amperes) and 13 (battery current word, taken
    // as 16 bits: bit 15 set means discharging).
    void step(int acVoltage, int loadCurrent, int battCurrentWord);

private:
    void stepPlant(int loadCurrent);
    void stepBattery(int battCurrentWord);
};

} // namespace qvn
