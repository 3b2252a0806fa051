// The pace of a window's refresh cycles on the drive's line: a refresh tick
// starts a cycle of reads only when the last one has ended, so that on a slow
// line the reads do not pile up behind each other and every value comes ever
// later. A cycle whose end never comes (a lost reply) holds back only a few
// ticks.
#pragma once

class RefreshCycleGate
{
public:
    static constexpr int DefaultHeldTicks = 10;
    // The longest that a cycle whose end never comes holds the next one back.
    static constexpr int MaxHeldMs = 4000;

    explicit RefreshCycleGate(int maxHeldTicks = DefaultHeldTicks) : m_maxHeldTicks(maxHeldTicks) {}

    // The ticks of the refresh period that a lost cycle may hold back: ten,
    // and fewer at a slow refresh, so that a lost reply never stops the
    // refresh for more than a few seconds (at least one tick).
    static int HeldTicksFor(int periodMs);
    void SetMaxHeldTicks(int maxHeldTicks) { m_maxHeldTicks = maxHeldTicks; }

    // A refresh tick: true when the tick starts a cycle (none runs, or the
    // running one has held back its last tick and counts as lost).
    bool OnTick();
    // The cycle's end read was answered.
    void OnCycleEnd();
    bool IsCycleRunning() const { return m_running; }

private:
    int m_maxHeldTicks;
    bool m_running = false;
    int m_heldTicks = 0;
};
