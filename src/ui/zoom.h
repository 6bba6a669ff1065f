// How much larger than their tables the windows are drawn: one factor for every window, chosen
// by the pupil or the teacher for the session and kept nowhere.
#pragma once

#include <string_view>

namespace veltaro::ui {

inline constexpr double kSmallestZoom = 1;
inline constexpr double kLargestZoom = 2;
inline constexpr double kZoomStep = 0.25;

// One step larger (+1) or smaller (-1) from `zoom`, onto the steps 1, 1.25 … 2 (a start of 1.3
// from the command line goes to 1.5 or 1.25), within the range.
double NextZoom(double zoom, int direction);

// What the keys do, said where the program gives help: its «О программе» box and its usage.
inline constexpr std::string_view kZoomKeys =
    "Масштаб окон: Ctrl и плюс — крупнее, Ctrl и минус — мельче, Ctrl и ноль — обычный размер; "
    "то же делает колёсико мыши при нажатой Ctrl. От 100 до 200 %, для всех окон сразу, до "
    "выхода из программы.";

}  // namespace veltaro::ui
