// The arithmetic of a setpoint item, without windows: the four limits of the
// setpoint, the slider's position for a value and the value for a position
// (with a dead zone around the centre), the rounding and clamping of a
// requested setpoint, and the keyboard's steps, which never jump over zero or
// over the two smallest values.
#pragma once

class SetpointScale
{
public:
    // The slider's range.
    static constexpr int SliderMin = -10000;
    static constexpr int SliderMax = 10000;

    struct Limits
    {
        double lo = -100.0;
        double minNeg = 0.0;
        double minPos = 0.0;
        double hi = 100.0;
    };

    // Keys of the slider that set a value; Other is left to the slider.
    enum class Key
    {
        Zero,
        Half,
        End,
        Home,
        Right,
        Up,
        PageUp,
        Left,
        Down,
        PageDown,
        Other
    };

    explicit SetpointScale(const Limits& limits) : m_limits(limits) {}

    // lo <= minNeg <= 0 <= minPos <= hi: only then has the slider a scale.
    bool IsValid() const;
    // Half the dead zone in slider units for a slider that many pixels wide
    // (0 for no width).
    static int DeadZone(int clientWidth);

    int ValueToPosition(double value, int deadZone) const;
    double PositionToValue(int position, int deadZone) const;
    // To one decimal place, halves upward, then into the limits: a value
    // between zero and a smallest value becomes that smallest value.
    double RoundAndClamp(double value) const;
    double StepUp(double current, double step) const;
    double StepDown(double current, double step) const;
    // The step of the modifier keys: 25 with Shift and Ctrl, 10 with Shift, 5
    // with Ctrl, else 1.
    static double KeyStep(bool shift, bool ctrl);
    // The value a key asks for from the current setpoint; false for Other.
    bool KeyTarget(Key key, double current, double step, double& target) const;


private:
    Limits m_limits;
};
