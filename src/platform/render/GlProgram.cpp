/*
 * Compiles a vertex and a fragment stage from their source parts, links them, and turns a failure
 * of either step into a ShaderError carrying the driver's log; the GL objects sit in owners, so a
 * throw at any step deletes those already made.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace colossal {

namespace {

constexpr const char* kVersionLine = "#version 300 es\n";

// The driver's log of a shader or program, without trailing blanks.
template <class GetParameter, class GetLog>
std::string driverLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so a reported length of 0 still gives the driver a buffer to write to.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // The explicit length 5 makes the leading NUL part of the set, so the terminator is trimmed
    // too. A log of blanks alone finds npos, and npos + 1 wraps to 0, leaving it empty.
    log.resize(log.find_last_not_of(std::string("\0 \n\r\t", 5)) + 1);
    return log.empty() ? "(the driver gives no log)" : log;
}

gl::Shader compileStage(GLenum stage, const char* const* parts, size_t partCount, const char* program) {
    // GLSL accepts #version only ahead of everything else, so this goes before any #define part.
    std::vector<const char*> source{kVersionLine};
    for (size_t i = 0; i < partCount && parts[i]; ++i) source.push_back(parts[i]);
    gl::Shader shader(glCreateShader(stage));
    glShaderSource(shader.id(), static_cast<GLsizei>(source.size()), source.data(), nullptr);
    glCompileShader(shader.id());
    GLint ok = 0;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (!ok)
        throw ShaderError(std::string("shader \"") + program + "\": the " +
                          (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile:\n" +
                          driverLog(shader.id(), glGetShaderiv, glGetShaderInfoLog));
    return shader;
}

}  // namespace

gl::Program buildProgram(const shaders::ProgramSource& source) {
    // The vertex array's size serves both stages, so the two arrays must stay equally long.
    constexpr size_t kParts = std::size(shaders::ProgramSource{}.vertex);
    gl::Shader vertex = compileStage(GL_VERTEX_SHADER, source.vertex, kParts, source.name);
    gl::Shader fragment = compileStage(GL_FRAGMENT_SHADER, source.fragment, kParts, source.name);
    gl::Program program = gl::Program::make();
    glAttachShader(program.id(), vertex.id());
    glAttachShader(program.id(), fragment.id());
    glLinkProgram(program.id());
    GLint ok = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (!ok)
        throw ShaderError(std::string("shader \"") + source.name + "\" does not link:\n" +
                          driverLog(program.id(), glGetProgramiv, glGetProgramInfoLog));
    return program;  // the stages go with their owners; the program keeps what it linked
}

}  // namespace colossal
