#pragma once
// Owners of GL objects for the GL backend: each deletes its object when it goes, and can be moved but
// not copied, so an object is deleted once, whatever way the backend ends (a constructor that throws
// half-way included). They must go while the context they were made in is current.
#include <GLES3/gl3.h>

#include <utility>

namespace colossal::gl {

template <class Kind>
class Object {
public:
    Object() = default;
    explicit Object(GLuint id) : id_(id) {}
    static Object make() { return Object(Kind::make()); }
    ~Object() { reset(); }
    Object(Object&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Kind::destroy(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

// The kinds made and deleted by glGen* / glDelete* in pairs.
template <void (*Gen)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
struct Named {
    static GLuint make() {
        GLuint id = 0;
        Gen(1, &id);
        return id;
    }
    static void destroy(GLuint id) { Delete(1, &id); }
};
struct ShaderKind {
    static void destroy(GLuint id) { glDeleteShader(id); }
};
struct ProgramKind {
    static GLuint make() { return glCreateProgram(); }
    static void destroy(GLuint id) { glDeleteProgram(id); }
};

using Buffer = Object<Named<glGenBuffers, glDeleteBuffers>>;
using Texture = Object<Named<glGenTextures, glDeleteTextures>>;
using Framebuffer = Object<Named<glGenFramebuffers, glDeleteFramebuffers>>;
using Renderbuffer = Object<Named<glGenRenderbuffers, glDeleteRenderbuffers>>;
using VertexArray = Object<Named<glGenVertexArrays, glDeleteVertexArrays>>;
using Shader = Object<ShaderKind>;  // made by glCreateShader(stage)
using Program = Object<ProgramKind>;

// A fence in the command stream: done once every command before it is.
class Fence {
public:
    Fence() = default;
    static Fence insert() {
        Fence f;
        f.sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return f;
    }
    ~Fence() { reset(); }
    Fence(Fence&& other) noexcept : sync_(std::exchange(other.sync_, nullptr)) {}
    Fence& operator=(Fence&& other) noexcept {
        if (this != &other) {
            reset();
            sync_ = std::exchange(other.sync_, nullptr);
        }
        return *this;
    }
    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;

    // Waits (a second at most) until the commands before the fence are done; at once when there is none.
    void wait() const {
        constexpr GLuint64 kSecondNs = 1000000000ull;
        if (sync_) glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecondNs);
    }
    void reset() {
        if (sync_) glDeleteSync(sync_);
        sync_ = nullptr;
    }

private:
    GLsync sync_ = nullptr;
};

}  // namespace colossal::gl
