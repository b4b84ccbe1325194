// Stand-in for the render context: a context that exists on the display driver's port and
// reports itself valid, so that the frame loop creates, re-creates and destroys it as it will
// the real one. It draws nothing.
#pragma once

#include <cstdint>

class CEkglApplication;

class CeKGLDevice {
public:
    bool IsValid() const { return driverPresent && portPresent; }
    bool driverPresent = false;
    bool portPresent = false;
    int serial = 0;  // numbers the contexts made so far
};

// The application's render context (null when none).
extern CeKGLDevice* gRenderContext;

// Makes the context for the application (retrying once), stores the port size in its port
// description and calls its InitDeviceObjects. False when no driver or port exists.
bool CreateRenderContext(CEkglApplication* application);
// Calls the application's DeleteDeviceObjects for a valid context, then destroys it.
void DestroyRenderContext(CEkglApplication* application);
