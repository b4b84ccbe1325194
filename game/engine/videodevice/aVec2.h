// Two-float vector of the viewport arithmetic.
#pragma once

struct aVec2 {
    float x = 0, y = 0;

    aVec2() = default;
    aVec2(float x_, float y_) : x(x_), y(y_) {}

    aVec2& operator-=(const aVec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    // Writes value into count components from component first on (count 0 means both); never
    // past the second; first above 1 writes nothing.
    void Fill(float value, int count, int first) {
        if (first < 0 || first > 1) return;
        const int last = count <= 0 ? 2 : (first + count < 2 ? first + count : 2);
        for (int i = first; i < last; ++i) (*this)[i] = value;
    }

    // Component-wise a - b.
    static aVec2 Difference(const aVec2& a, const aVec2& b) { return {a.x - b.x, a.y - b.y}; }
    // v mapped per axis from the rectangle (fromMin, fromMax) onto (toMin, toMax). An empty
    // source extent maps onto the target minimum.
    static aVec2 MapBetween(const aVec2& v, const aVec2& fromMin, const aVec2& fromMax,
                            const aVec2& toMin, const aVec2& toMax) {
        aVec2 r;
        const aVec2 from = Difference(fromMax, fromMin), to = Difference(toMax, toMin);
        for (int i = 0; i < 2; ++i)
            r[i] = from[i] != 0 ? (v[i] - fromMin[i]) / from[i] * to[i] + toMin[i] : toMin[i];
        return r;
    }
};
