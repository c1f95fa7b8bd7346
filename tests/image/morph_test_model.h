// Scalar models shared by the morphology tests: the IEEE 754-2019 minimum
// and maximum (a NaN wins, -0 counts below +0) and an equality that takes
// any NaN for any NaN and tells zeros apart by sign; and a queue-based
// model of reconstruction.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <type_traits>
#include <vector>

namespace morph_test {

template <class T>
T ieee_pick(T a, T b, bool max) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<T>::quiet_NaN();
        if (a == 0 && b == 0) return (std::signbit(a) != max) ? a : b;
    }
    return max ? (b > a ? b : a) : (b < a ? b : a);
}

template <class T>
bool same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    } else {
        return a == b;
    }
}

// One pass of the neighbourhood rule with replicated edges: the bounded
// extreme over the marker's 3x3 square (or cross) neighbourhood, by the rule
// of ieee_pick.
template <class T>
std::vector<T> one_pass(const std::vector<T>& m, const std::vector<T>& mask, int W, int H, bool dilate, bool cross) {
    std::vector<T> out(m.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            T v = m[y * W + x];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (cross && dx != 0 && dy != 0) continue;
                    const int yy = std::clamp(y + dy, 0, H - 1), xx = std::clamp(x + dx, 0, W - 1);
                    v = ieee_pick(v, m[yy * W + xx], dilate);
                }
            out[y * W + x] = ieee_pick(mask[y * W + x], v, !dilate);
        }
    return out;
}

// The cells (y * W + x) of a corridor one pixel wide in a W x H image, in
// order from one end to the other, every other cell a wall: a serpentine
// (open even rows joined through one gap per odd row, at alternate ends) or
// a square spiral winding inwards from the top-left corner, its rings one
// wall apart. Under the square neighbourhood too the corridor is the only
// way through.
inline std::vector<int> corridor(bool spiral, int W, int H) {
    std::vector<int> path;
    if (!spiral) {
        for (int y = 0; y < H; y += 2) {
            const bool rightwards = (y / 2) % 2 == 0;
            for (int k = 0; k < W; ++k) path.push_back(y * W + (rightwards ? k : W - 1 - k));
            if (y + 1 < H) path.push_back((y + 1) * W + (rightwards ? W - 1 : 0));
        }
        return path;
    }
    std::vector<char> open(std::size_t(W) * H, 0);
    const int dirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // (dy, dx): right, down, left, up
    int y = 0, x = 0, d = 0, prev = -1;
    auto fits = [&](int ny, int nx, int cur) {
        if (ny < 0 || ny >= H || nx < 0 || nx >= W || open[ny * W + nx]) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int yy = ny + dy, xx = nx + dx;
                if (yy < 0 || yy >= H || xx < 0 || xx >= W) continue;
                const int c = yy * W + xx;
                if (open[c] && c != cur && c != prev) return false;
            }
        return true;
    };
    open[0] = 1;
    path.push_back(0);
    for (;;) {
        const int cur = y * W + x;
        int turns = 0;
        while (turns < 2 && !fits(y + dirs[d][0], x + dirs[d][1], cur)) d = (d + 1) % 4, ++turns;
        if (turns == 2) break;
        y += dirs[d][0];
        x += dirs[d][1];
        prev = cur;
        open[y * W + x] = 1;
        path.push_back(y * W + x);
    }
    return path;
}

// Queue-based reconstruction of `marker` (already on the mask's side) under
// (dilate) or above (erode) `mask`: a different algorithm from the passes.
template <class T>
std::vector<T> queue_reconstruct(std::vector<T> j, const std::vector<T>& g, int W, int H, bool dilate, bool cross) {
    std::deque<int> q;
    for (int p = 0; p < W * H; ++p) q.push_back(p);
    while (!q.empty()) {
        const int p = q.front();
        q.pop_front();
        const int y = p / W, x = p % W;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (cross && dx != 0 && dy != 0)) continue;
                const int yy = y + dy, xx = x + dx;
                if (yy < 0 || yy >= H || xx < 0 || xx >= W) continue;
                const int n = yy * W + xx;
                const T v = dilate ? std::min(j[p], g[n]) : std::max(j[p], g[n]);
                if (dilate ? v > j[n] : v < j[n]) {
                    j[n] = v;
                    q.push_back(n);
                }
            }
    }
    return j;
}

}  // namespace morph_test
