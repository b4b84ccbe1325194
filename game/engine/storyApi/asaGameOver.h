// The loop the end credits run for each of their 50 ms steps (the engine's nested frame loop;
// a test may count the steps instead).
#pragma once

extern int (*aCreditsRunLoop)(unsigned milliseconds);
