// OpenGL through GLEW: its header must come before any other GL header.
#ifndef KELMO_RENDER_GL_HEADERS_H
#define KELMO_RENDER_GL_HEADERS_H

#include <GL/glew.h>
#include <GL/glu.h>

#endif
