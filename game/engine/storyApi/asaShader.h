// The story interface's shader list: scripts build extra render shaders (blob shadows under
// characters, for instance) step by step, and 3D models and presentations find them by id. A
// static root node (id -1, never found) heads the list; the building steps apply to the current
// node.
#pragma once

class ekglobShader;

// Deletes every node after the root, gives the root a fresh record and makes it current.
void ShaderReset();
// Closes the current record and appends a new node with the id, which becomes current.
void ShaderAdd(int shaderId);
// Closes the current record (texture-mapped triangles).
void ShaderClose();
void ShaderClearMode();
// A texture stage with the image of that name.
void ShaderAddImage(const char* imageName);
// A function told the name of every image a shader stage is given (tools that list the files
// the set-up names); answers the one it replaces. Null: none.
using ShaderImageObserver = void (*)(const char* imageName);
ShaderImageObserver ShaderObserveImages(ShaderImageObserver observer);
// The last stage modulates.
void ShaderSetLayerMode();
void ShaderSetFlag();
void ShaderSetFilterLinear();
// The number of nodes after the root.
int ShaderCount();
// The record of the first node after the root with that id, or null.
ekglobShader* ShaderFind(int shaderId);
// Every shader's texture matrices for the time in seconds.
void ShaderUpdate(double seconds);
