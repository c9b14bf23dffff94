#pragma once
// Builds a program of the GL backend from its sources; a program that does not build stops the game
// at start with an error that names it and gives the driver's log.
#include <stdexcept>

#include "platform/render/GlObjects.h"
#include "platform/render/GlShaders.h"

namespace colossal {

struct ShaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Needs a current GL context. Throws ShaderError.
gl::Program buildProgram(const shaders::ProgramSource& source);

}  // namespace colossal
