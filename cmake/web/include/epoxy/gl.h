#pragma once

// The browser build's stand-in for libepoxy's header: WebGL 2 is OpenGL ES 3.0, whose functions
// emscripten links directly. The few desktop entry points the engine names are given here: compute and
// GPU timing are asked for at run time (`epoxy_gl_version`, `epoxy_is_desktop_gl`) and never reached in
// a browser, and the depth clear takes ES's float form.

#include <GLES3/gl3.h>

#include <cstddef>

extern "C" void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data);

#define GL_COMPUTE_SHADER 0x91B9
#define GL_COMPUTE_WORK_GROUP_SIZE 0x8267
#define GL_SHADER_STORAGE_BUFFER 0x90D2
#define GL_SHADER_STORAGE_BLOCK 0x92E6
#define GL_ACTIVE_RESOURCES 0x92F5
#define GL_DRAW_INDIRECT_BUFFER 0x8F3F
#define GL_SHADER_STORAGE_BARRIER_BIT 0x00002000
#define GL_BUFFER_UPDATE_BARRIER_BIT 0x00000200
#define GL_COMMAND_BARRIER_BIT 0x00000040
#define GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT 0x00000001
#define GL_TIME_ELAPSED 0x88BF

/// The context's version as epoxy gives it (major * 10 + minor): WebGL 2 is ES 3.0.
inline int epoxy_gl_version() {
    return 30;
}

/// False: the browser's context is OpenGL ES.
inline bool epoxy_is_desktop_gl() {
    return false;
}

inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<float>(depth));
}

inline void glDispatchCompute(GLuint, GLuint, GLuint) {}
inline void glMemoryBarrier(GLbitfield) {}
inline void glDrawArraysIndirect(GLenum, const void*) {}
inline void glClearBufferData(GLenum, GLenum, GLenum, GLenum, const void*) {}
inline void glGetProgramInterfaceiv(GLuint, GLenum, GLenum, GLint* params) {
    *params = 0;
}
inline GLuint glGetProgramResourceIndex(GLuint, GLenum, const GLchar*) {
    return GL_INVALID_INDEX;
}
inline void glShaderStorageBlockBinding(GLuint, GLuint, GLuint) {}
inline void glProgramUniform1f(GLuint, GLint, GLfloat) {}
inline void glProgramUniform1i(GLuint, GLint, GLint) {}
inline void glProgramUniform4fv(GLuint, GLint, GLsizei, const GLfloat*) {}
inline void glProgramUniformMatrix4fv(GLuint, GLint, GLsizei, GLboolean, const GLfloat*) {}
inline void glGetQueryObjectiv(GLuint, GLenum, GLint* params) {
    *params = 0;
}
inline void glGetQueryObjectui64v(GLuint, GLenum, GLuint64* params) {
    *params = 0;
}

/// WebGL 2 offers none of the desktop extensions the engine asks for (compute shaders).
inline bool epoxy_has_gl_extension(const char*) {
    return false;
}
