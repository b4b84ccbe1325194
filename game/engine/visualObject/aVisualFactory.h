// Where presentations get the visual objects they create: one place that knows every visual
// class by its type code. A type that is not built yet gives null, and the creating
// presentation then fails without creating anything.
#pragma once

class aVisualObject;

// A fresh visual of type 9, 10, 12, 14, 15, 16 or 17, to be set up through its Init; null for
// any other type.
aVisualObject* aNewVisual(int type);
// A 3D model (5) or 3D character (8) visual set up for the model; null when it cannot be.
aVisualObject* aNewVisual3D(int type, int modelId, int zone, int rootKind, int loadFrom, int layer);
