#pragma once

// Maps the type faces the forms ask for (MS Sans Serif, Tahoma, System,
// Mathematica7Mono, @Arial Unicode MS) to the nearest faces installed here.
// Call once after the application object exists.
void InstallFontSubstitutes();
