#pragma once

#include <QPalette>

// What a dark desktop theme hands the application: the screenshots show the panel under it and
// the tests check that every text stays readable under it.
QPalette darkPalette();
