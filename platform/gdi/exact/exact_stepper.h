// Exact arithmetic: the sequence ceil((a + k * b) / d), k = 0, 1, 2, ..., stepped exactly.
//
// This is the integer DDA behind every edge and every cosmetic line: one wide
// division to start, then an add and a compare per step, and no error ever
// accumulates, however long the edge.
#pragma once

#include "gdi/exact/exact_division.h"

#include <cstdint>

namespace gdi {

class ExactStepper {
public:
    ExactStepper() = default;

    // Requires d > 0; b and d must fit in 62 bits.
    ExactStepper(Int128 a, std::int64_t b, std::int64_t d)
        : d_(d), stepQuot_(floorDiv(b, d)), stepRem_(b - stepQuot_ * d), value_(std::int64_t(ceilDiv(a, d))),
          slack_(std::int64_t(Int128(value_) * d - a)) {}

    std::int64_t value() const { return value_; }
    // What value() leaves over: a + k*b == value*d - slack, 0 <= slack < d.
    std::int64_t slack() const { return slack_; }

    void step() {
        value_ += stepQuot_;
        slack_ -= stepRem_;
        if (slack_ < 0) {
            slack_ += d_;
            ++value_;
        }
    }

    // `rows` steps at once, rows >= 0.
    void skip(std::int64_t rows) {
        std::int64_t taken = 0;
        if (__builtin_mul_overflow(rows, stepRem_, &taken)) {
            const Int128 left = Int128(slack_) - Int128(rows) * stepRem_;
            const Int128 borrow = left < 0 ? ceilDiv(-left, Int128(d_)) : 0;
            value_ += rows * stepQuot_ + std::int64_t(borrow);
            slack_ = std::int64_t(left + borrow * d_);
            return;
        }
        // What the rows take beyond the slack is below 2^63, but one more
        // divisor on top of it may not be: owed = whole * d + part.
        const std::int64_t left = slack_ - taken, owed = left < 0 ? -left : 0;
        const std::int64_t whole = owed / d_, part = owed % d_;
        value_ += rows * stepQuot_ + whole + (part != 0);
        slack_ = left >= 0 ? left : (part == 0 ? 0 : d_ - part);
    }

    // Where a stepper with the same step stands relative to this one. The
    // two move in lockstep, so the difference of their sequences is fixed:
    // the other's value is always value() + whole + (slack() < fraction),
    // and it never needs stepping of its own.
    struct Offset {
        std::int64_t whole;
        std::int64_t fraction;  // 0 <= fraction < d
    };
    bool sameStep(const ExactStepper& other) const {
        return d_ == other.d_ && stepQuot_ == other.stepQuot_ && stepRem_ == other.stepRem_;
    }
    Offset offsetTo(const ExactStepper& other) const {
        Offset o{other.value_ - value_, slack_ - other.slack_};
        if (o.fraction < 0) --o.whole, o.fraction += d_;
        return o;
    }
    // The stepper `offset` away from this one.
    ExactStepper offsetBy(Offset offset) const {
        ExactStepper s = *this;
        s.value_ += offset.whole;
        s.slack_ -= offset.fraction;
        if (s.slack_ < 0) s.slack_ += d_, ++s.value_;
        return s;
    }

private:
    std::int64_t d_ = 1;
    std::int64_t stepQuot_ = 0;
    std::int64_t stepRem_ = 0;
    std::int64_t value_ = 0;
    std::int64_t slack_ = 0;
};

}  // namespace gdi
