// The nine one-cell steps of the battlefield (keypad order), shared by keys, taps and the computer.
#pragma once

#include "engine/core/Geometry.h"

// Index 0..7 steps to a neighbour, in the keypad order 7 8 9 4 6 1 2 3 (rows count downwards);
// index 8, the centre key, is no step.
constexpr int kStepCount = 9;
constexpr int kNoStep = 8;

// The column and row step of an index (taken modulo 256); an index past the table is no step.
Point stepDirection(int index);

// The index 0..7 of the step that leads from `from` to `to`; false when they are not neighbours.
bool directionIndex(Point from, Point to, int& index);
