#pragma once
// OpenGL 3.3 core, called straight through Mesa's libGL, which exports every core function.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
