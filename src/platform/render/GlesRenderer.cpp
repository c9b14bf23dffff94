// The OpenGL ES 3.0 backend: instanced flat-lit meshes grouped by mesh, blob shadows, particles and
// the UI, drawn into the window, an offscreen surface or render targets.
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/GlObjects.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Png.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/render/UiCover.h"
#include "platform/render/UiLayers.h"
#include "platform/window/DriverSetUp.h"
#include "platform/window/Window.h"

namespace colossal {

namespace {

using Clock = std::chrono::steady_clock;

// Streamed vertex data goes through a ring of buffers, so a buffer is rewritten only after the frames
// that read it are long done (no driver stalls, no new GL objects per frame).
class StreamRing {
public:
    void init() {
        for (gl::Buffer& b : buffers_) b = gl::Buffer::make();
    }
    GLuint upload(const void* data, size_t bytes) {
        int i = next_;
        next_ = (next_ + 1) % kSlots;
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[i].id());
        if (bytes > capacity_[i]) {
            capacity_[i] = std::max(bytes, capacity_[i] * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[i]), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
        return buffers_[i].id();
    }

private:
    static constexpr int kSlots = 16;
    std::array<gl::Buffer, kSlots> buffers_;
    std::array<size_t, kSlots> capacity_{};
    int next_ = 0;
};

struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vbo, ibo;
    GLsizei indexCount = 0;
};

struct Target {
    gl::Framebuffer fbo;
    gl::Texture texture;
    gl::Renderbuffer depth;  // none for the UI's picture
    int width = 0, height = 0;
    bool still = false;  // a picture from a file: never drawn into, so a cached UI stays valid
};

struct Instance {
    float m[16];
    float c[4];
};

struct UiVertex {
    float x, y, lx, ly, u, v;
    float r, g, b, a;
    float mode, fill, method, radius;
    float w, h;
};

// One UI element as the layers compare it: its batch's look and its corners (none for a clear).
struct UiRecord {
    int kind;
    GLuint texture;
    int opaque;
    float clear[3];
    UiVertex corners[4];
};

struct UiBatch {
    int kind;        // a UI program, or kClearBatch
    GLuint texture;  // 0: needs none
    int firstQuad, quads;
    bool opaque;   // drawn without blending
    Color colour;  // of a clear
};

// The UI fragment program's modes (its vShape.x), in its order.
enum UiMode { kPlain, kRounded, kRoundedFlat, kEllipse, kIcon, kTexture, kCoverage };
// The UI fragment programs, one per kind of quad.
constexpr int kUiKinds = 5;
static_assert(shaders::kUiCoverageProgram - shaders::kUiPlainProgram + 1 == kUiKinds);
constexpr int kindOf(int mode) { return mode == kPlain ? 0 : mode <= kEllipse ? 1 : mode - kIcon + 2; }
constexpr bool needsTexture(int mode) { return mode == kTexture || mode == kCoverage; }
constexpr int kClearBatch = -1;

struct SpriteRef {
    int mode;
    SpriteCell cell;
};

constexpr GLsizei kInstanceStride = sizeof(Instance);

class GlesRenderer final : public RenderBackend {
public:
    GlesRenderer(Window& window, SpriteAtlasImage atlas) : window_(window) { init(atlas); }
    // The program in use is only marked for deletion (and kept, with its shaders) while it stays in
    // use: let go of it, so the owners below free everything.
    ~GlesRenderer() override { glUseProgram(0); }

    MeshId uploadMesh(const MeshData& mesh) override;
    MeshId primitive(const std::string& name) override;
    int createRenderTarget(int width, int height) override;
    int createPicture(const std::vector<uint8_t>& rgba, int width, int height) override;
    void beginFrame(int fbWidth, int fbHeight) override;
    void drawPass(const FramePass& pass) override;
    void drawUi(const std::vector<UiItem>& items, float canvasScale) override;
    void endFrame() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool saveScreenshot(const std::string& pngPath, std::string* err) override;
    double lastGpuMs() const override { return lastMs_; }
    void setMeasureGpu(bool on) override { measure_ = on; }
    void finish() override { glFinish(); }
    RenderStats lastStats() const override { return lastStats_; }

private:
    void init(const SpriteAtlasImage& atlas);
    void bindTarget(int target, int& width, int& height);
    void clearScreenIfNeeded();
    // Uploads the instances of the pass' meshes in the order's order.
    void uploadInstances(const FramePass& pass);
    // Draws the order's runs [from, to).
    void drawMeshes(const FramePass& pass, const PassView& view, size_t from, size_t to);
    void drawShadows(const FramePass& pass, const PassView& view);
    void drawParticles(const FramePass& pass, const PassView& view);
    void addQuad(const UiQuad& q, float scale);
    void addText(const UiText& t, float scale);
    void uploadText(const TextCache::Entry& e);  // its fresh picture, into its slot's texture
    void pushQuad(float x, float y, float w, float h, float rotDeg, const float uv[4], const Color& c,
                  int mode, float fill, int method, float radius, GLuint texture);
    // Draws elements [from, to) of the collected UI (quads and clears, in order) into fbo (0: the
    // screen); premultiplied: the colours are already multiplied by their alpha (a UI picture).
    void flushUi(GLuint fbo = 0, bool premultiplied = false, size_t from = 0, size_t to = SIZE_MAX);
    // Which of the collected UI's elements can be shown from the pictures (uiLayers_).
    void planUiLayers();
    void drawUiPicture(int which, const UiLayers::Layer& layer);
    void showUiPicture(int which);
    bool isRedrawnTarget(GLuint texture) const;  // a render target that passes draw into
    GLuint uiProgram(int kind) const { return programs_[shaders::kUiPlainProgram + kind].id(); }

    Window& window_;
    std::array<gl::Program, shaders::kProgramCount> programs_;
    std::array<GLint, kUiKinds> uiScale_{};
    // The camera and fog of the 3D programs (shaders::kView), and each one's own.
    struct ViewUniforms {
        GLint viewProj, camPos, fogColor, fog;
    };
    static ViewUniforms viewUniformsOf(GLuint program);
    static void setView(const ViewUniforms& u, const PassView& view, const Lighting& light);
    struct {
        ViewUniforms view;
        GLint toLight, lightColor, ambient, glowPos, glowColor, glowCount;
    } meshU_{};
    ViewUniforms shadowU_{};
    struct {
        ViewUniforms view;
        GLint camRight, camUp;
    } particleU_{};
    gl::Buffer cornerVbo_, uiIbo_;
    gl::VertexArray shadowVao_, particleVao_, uiVao_;
    size_t uiIboQuads_ = 0;
    gl::Texture atlasTex_, whiteTex_;
    StreamRing stream_;

    std::vector<GpuMesh> meshes_;
    std::vector<MeshBounds> bounds_;  // by MeshId, as meshes_
    std::unordered_map<std::string, MeshId> primitives_;
    std::vector<Target> targets_;
    std::unordered_map<std::string, SpriteRef> sprites_;
    std::unordered_set<std::string> warnedSprites_;
    TextCache text_;
    std::vector<gl::Texture> textTextures_;  // by the text cache's slot

    // Per-frame scratch, kept to reuse its memory.
    DrawOrder order_;
    std::vector<Instance> instances_;
    GLuint instanceBuffer_ = 0;
    std::vector<float> blobData_, particleData_;
    std::vector<UiVertex> uiVerts_;
    std::vector<UiBatch> uiBatches_;
    // The UI's unchanged runs below and above the elements that change are each drawn once into a
    // picture of their own (colours premultiplied by alpha, as blending into a clear target leaves them)
    // and shown by the screen tiles they cover.
    struct UiPicture {
        Target target;
        std::vector<std::array<float, 4>> tiles;  // x, y, width, height in pixels
    };
    UiLayers uiLayers_;
    std::array<UiPicture, 2> uiPictures_;  // below, above
    int uiLayersWidth_ = 0, uiLayersHeight_ = 0;
    std::vector<UiRecord> uiRecords_;
    std::vector<char> uiLive_;
    std::vector<GLuint> freshTextures_;  // text pictures uploaded this frame
    std::vector<UiVertex> tileVerts_;
    std::vector<UiBatch> tileBatches_;

    int fbWidth_ = 0, fbHeight_ = 0;
    bool screenCleared_ = false, frameDone_ = false;
    gl::Framebuffer keepFbo_;  // windowed: the last frame, kept for reading back
    gl::Renderbuffer keepRb_;
    int keepW_ = 0, keepH_ = 0;
    bool measure_ = false;
    gl::Fence frameFence_;  // offscreen: the end of the frame before
    Clock::time_point frameStart_;
    double lastMs_ = 0;
    RenderStats stats_, lastStats_;
};

// Uploads a two-channel image with its mip chain, each level the 2x2 average of the one above. (Made
// here rather than by glGenerateMipmap, whose helper state Mesa never frees.)
void uploadMipmapped(std::vector<uint8_t> level, int w, int h) {
    std::vector<uint8_t> next;
    for (int i = 0;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1) break;
        int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        next.assign(static_cast<size_t>(nw) * nh * 2, 0);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 2; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            int sx = std::min(x * 2 + dx, w - 1), sy = std::min(y * 2 + dy, h - 1);
                            sum += level[(static_cast<size_t>(sy) * w + sx) * 2 + c];
                        }
                    next[(static_cast<size_t>(y) * nw + x) * 2 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        level.swap(next);
        w = nw;
        h = nh;
    }
}

void GlesRenderer::init(const SpriteAtlasImage& atlas) {
    // Every program is built now: none is compiled while the game plays.
    for (int i = 0; i < shaders::kProgramCount; ++i) programs_[i] = buildProgram(shaders::kPrograms[i]);
    const GLuint meshProgram = programs_[shaders::kMeshProgram].id(),
                 shadowProgram = programs_[shaders::kShadowProgram].id(),
                 particleProgram = programs_[shaders::kParticleProgram].id();
    meshU_ = {viewUniformsOf(meshProgram),
              glGetUniformLocation(meshProgram, "uToLight"),
              glGetUniformLocation(meshProgram, "uLightColor"),
              glGetUniformLocation(meshProgram, "uAmbient"),
              glGetUniformLocation(meshProgram, "uGlowPos"),
              glGetUniformLocation(meshProgram, "uGlowColor"),
              glGetUniformLocation(meshProgram, "uGlowCount")};
    shadowU_ = viewUniformsOf(shadowProgram);
    particleU_ = {viewUniformsOf(particleProgram), glGetUniformLocation(particleProgram, "uCamRight"),
                  glGetUniformLocation(particleProgram, "uCamUp")};
    stream_.init();

    // A unit quad's corners, shared by shadows and particles (drawn as a triangle strip).
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    cornerVbo_ = gl::Buffer::make();
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    for (gl::VertexArray* vao : {&shadowVao_, &particleVao_}) {
        *vao = gl::VertexArray::make();
        glBindVertexArray(vao->id());
        glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_.id());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribDivisor(1, 1);
        if (vao == &particleVao_) {
            glEnableVertexAttribArray(2);
            glVertexAttribDivisor(2, 1);
            glEnableVertexAttribArray(3);
            glVertexAttribDivisor(3, 1);
        }
    }
    uiVao_ = gl::VertexArray::make();
    uiIbo_ = gl::Buffer::make();
    glBindVertexArray(uiVao_.id());
    for (GLuint i = 0; i < 6; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    // The icon atlas, and a white texel bound when a UI batch needs no texture.
    atlasTex_ = gl::Texture::make();
    glBindTexture(GL_TEXTURE_2D, atlasTex_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadMipmapped(atlas.rg, atlas.width, atlas.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTex_ = gl::Texture::make();
    glBindTexture(GL_TEXTURE_2D, whiteTex_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (int k = 0; k < kUiKinds; ++k) {
        const GLuint p = uiProgram(k);
        uiScale_[k] = glGetUniformLocation(p, "uScale");
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
        glUniform1i(glGetUniformLocation(p, "uTex"), 1);
        glUniform1f(glGetUniformLocation(p, "uSpread"), atlas.spread);
        glUniform2f(glGetUniformLocation(p, "uAtlasSize"), static_cast<float>(atlas.width),
                    static_cast<float>(atlas.height));
    }
    glUseProgram(0);

    sprites_[""] = {kPlain, {}};
    sprites_["rounded"] = {kRounded, {}};
    sprites_["panel"] = {kRoundedFlat, {}};
    sprites_["bar"] = {kRoundedFlat, {}};
    sprites_["circle"] = {kEllipse, {}};
    for (auto& [name, cell] : atlas.cells) sprites_[name] = {kIcon, cell};

    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);

    // One invisible draw now: Mesa makes state on the first draw that it keeps for good.
    {
        DriverSetUp driverState;
        fbWidth_ = fbHeight_ = 1;
        const float uv[4] = {0, 0, 1, 1};
        pushQuad(0, 0, 1, 1, 0, uv, Color{0, 0, 0, 0}, kPlain, 1, 0, 0, 0);
        flushUi();
        // And a UI picture's two draws (into the picture, and the picture onto the screen), so that the
        // first UI that stays still does not stall a frame.
        planUiLayers();
        drawUiPicture(0, {0, 1, true});
        showUiPicture(0);
        glFinish();
        uiLayers_.forget();
        uiVerts_.clear();
        uiBatches_.clear();
    }
    if (!text_.ready()) Log::warn("text disabled: " + text_.error());
}

MeshId GlesRenderer::uploadMesh(const MeshData& mesh) {
    GpuMesh g;
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 p = mesh.positions[i], n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    g.indexCount = static_cast<GLsizei>(mesh.indices.size() - mesh.indices.size() % 3);
    for (uint32_t i : mesh.indices)
        if (i >= mesh.positions.size()) {
            // Drawing it would read past the vertices; keep the id valid but draw nothing.
            Log::warn("mesh index " + std::to_string(i) + " past its " +
                      std::to_string(mesh.positions.size()) + " vertices; the mesh is not drawn");
            g.indexCount = 0;
            break;
        }
    g.vao = gl::VertexArray::make();
    g.vbo = gl::Buffer::make();
    g.ibo = gl::Buffer::make();
    glBindVertexArray(g.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    MeshBounds bounds = measureMesh(mesh);
    bounds.drawable = g.indexCount > 0;
    meshes_.push_back(std::move(g));
    bounds_.push_back(bounds);
    return static_cast<MeshId>(meshes_.size() - 1);
}

MeshId GlesRenderer::primitive(const std::string& name) {
    auto it = primitives_.find(name);
    if (it != primitives_.end()) return it->second;
    MeshData data = makePrimitive(name);
    MeshId id = data.positions.empty() ? -1 : uploadMesh(data);
    if (id >= 0) {
        MeshData coarse = makePrimitive(name, true);
        if (coarse.indices.size() < data.indices.size()) {
            MeshId c = uploadMesh(coarse);
            bounds_[id].coarse = c;
        }
    }
    primitives_[name] = id;
    return id;
}

int GlesRenderer::createRenderTarget(int width, int height) {
    Target t;
    t.width = std::max(width, 1);
    t.height = std::max(height, 1);
    t.texture = gl::Texture::make();
    glBindTexture(GL_TEXTURE_2D, t.texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.depth = gl::Renderbuffer::make();
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    t.fbo = gl::Framebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth.id());
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Start transparent black rather than undefined.
    glViewport(0, 0, t.width, t.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        Log::warn("render target " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size() - 1);
}

int GlesRenderer::createPicture(const std::vector<uint8_t>& rgba, int width, int height) {
    Target t;
    t.width = std::max(width, 1);
    t.height = std::max(height, 1);
    t.still = true;
    // Stored bottom row first, as the render targets are, so both are drawn the same way.
    std::vector<uint8_t> rows(static_cast<size_t>(t.width) * t.height * 4, 255);
    const size_t stride = static_cast<size_t>(t.width) * 4;
    if (rgba.size() >= rows.size())
        for (int y = 0; y < t.height; ++y)
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                        rows.begin() + static_cast<std::ptrdiff_t>((t.height - 1 - y) * stride));
    t.texture = gl::Texture::make();
    glBindTexture(GL_TEXTURE_2D, t.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size() - 1);
}

void GlesRenderer::beginFrame(int fbWidth, int fbHeight) {
    frameStart_ = Clock::now();
    fbWidth_ = std::max(fbWidth, 1);
    fbHeight_ = std::max(fbHeight, 1);
    screenCleared_ = false;
    frameDone_ = false;
    text_.nextFrame();
    freshTextures_.clear();
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlesRenderer::bindTarget(int target, int& width, int& height) {
    if (target >= 0 && target < static_cast<int>(targets_.size())) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets_[target].fbo.id());
        width = targets_[target].width;
        height = targets_[target].height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width = fbWidth_;
        height = fbHeight_;
    }
}

void GlesRenderer::clearScreenIfNeeded() {
    if (screenCleared_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth_, fbHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    screenCleared_ = true;
}

GlesRenderer::ViewUniforms GlesRenderer::viewUniformsOf(GLuint program) {
    return {glGetUniformLocation(program, "uViewProj"), glGetUniformLocation(program, "uCamPos"),
            glGetUniformLocation(program, "uFogColor"), glGetUniformLocation(program, "uFog")};
}

// (A program that does not use one of them has it at -1, where GL ignores the value.)
void GlesRenderer::setView(const ViewUniforms& u, const PassView& view, const Lighting& light) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, view.viewProj.m);
    glUniform3f(u.camPos, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(u.fogColor, light.fogColor.r, light.fogColor.g, light.fogColor.b);
    float range = std::max(light.fogEnd - light.fogStart, 1e-3f);
    glUniform2f(u.fog, light.fog ? light.fogStart : 1e30f, 1.0f / range);
}

void GlesRenderer::drawPass(const FramePass& pass) {
    if (pass.target >= 0 && pass.target < static_cast<int>(targets_.size()) && targets_[pass.target].still)
        return;  // a picture is not drawn into
    bool toScreen = pass.target < 0 || pass.target >= static_cast<int>(targets_.size());
    // The first screen pass may keep the colour or cover part of the screen; what it leaves must still be
    // defined.
    bool partial = pass.viewportX > 0 || pass.viewportY > 0 || pass.viewportW < 1 || pass.viewportH < 1;
    if (toScreen && (!pass.camera.clear || partial)) clearScreenIfNeeded();
    int tw = 0, th = 0;
    bindTarget(toScreen ? -1 : pass.target, tw, th);
    int vx = static_cast<int>(std::lround(pass.viewportX * static_cast<float>(tw)));
    int vy = static_cast<int>(std::lround(pass.viewportY * static_cast<float>(th)));
    int vw = std::max(1, static_cast<int>(std::lround(pass.viewportW * static_cast<float>(tw))));
    int vh = std::max(1, static_cast<int>(std::lround(pass.viewportH * static_cast<float>(th))));
    glViewport(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    const CameraView& cam = pass.camera;
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
    const GLbitfield clearBits = cam.clear ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT;
    if (partial) {
        // Mesa clears part of a surface by drawing, with helper state it makes once and keeps.
        DriverSetUp driverState;
        glScissor(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glClear(clearBits);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glClear(clearBits);
    }
    if (toScreen) screenCleared_ = true;

    const PassView v = PassView::of(cam, vw, vh, vx, vy);
    order_.build(pass, v, bounds_);
    uploadInstances(pass);
    const size_t opaque = order_.opaqueRuns();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawMeshes(pass, v, 0, opaque);
    // Everything after the opaque meshes blends and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!pass.shadows.empty()) drawShadows(pass, v);
    drawMeshes(pass, v, opaque, order_.runs().size());
    if (!pass.particles.empty()) drawParticles(pass, v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlesRenderer::uploadInstances(const FramePass& pass) {
    const std::vector<int>& items = order_.items();
    instances_.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const DrawItem& it = pass.items[items[k]];
        Instance& inst = instances_[k];
        std::copy(it.model.m, it.model.m + 16, inst.m);
        inst.m[3] =
            it.unlit ? 1.0f : 0.0f;  // the model's bottom row is (0 0 0 1): the shader reads the flag there
        inst.c[0] = it.color.r;
        inst.c[1] = it.color.g;
        inst.c[2] = it.color.b;
        inst.c[3] = it.color.a;
    }
    if (!items.empty()) instanceBuffer_ = stream_.upload(instances_.data(), items.size() * sizeof(Instance));
}

void GlesRenderer::drawMeshes(const FramePass& pass, const PassView& view, size_t from, size_t to) {
    if (from >= to) return;
    const Lighting& light = pass.light;
    glUseProgram(programs_[shaders::kMeshProgram].id());
    setView(meshU_.view, view, light);
    Vec3 toLight = (-light.direction).normalized();
    glUniform3f(meshU_.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(meshU_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(meshU_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    const int glows = std::clamp(light.glowCount, 0, kMaxGlows);
    float glowPos[4 * kMaxGlows] = {}, glowColor[3 * kMaxGlows] = {};
    for (int i = 0; i < glows; ++i) {
        const Glow& g = light.glows[i];
        std::copy_n(&g.position.x, 3, glowPos + 4 * i);
        glowPos[4 * i + 3] = std::max(g.range, 1e-3f);
        glowColor[3 * i] = g.color.r;
        glowColor[3 * i + 1] = g.color.g;
        glowColor[3 * i + 2] = g.color.b;
    }
    glUniform4fv(meshU_.glowPos, kMaxGlows, glowPos);
    glUniform3fv(meshU_.glowColor, kMaxGlows, glowColor);
    glUniform1i(meshU_.glowCount, glows);
    for (size_t r = from; r < to; ++r) {
        const DrawRun& run = order_.runs()[r];
        const auto count = static_cast<GLsizei>(run.count);
        const GpuMesh& g = meshes_[run.mesh];
        // Front faces wind clockwise on screen; a mirroring model matrix turns them around.
        glFrontFace(run.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(g.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = run.first * sizeof(Instance);
        for (GLuint col = 0; col < 5; ++col)
            glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += static_cast<long>(g.indexCount / 3) * count;
    }
    glBindVertexArray(0);
}

void GlesRenderer::drawShadows(const FramePass& pass, const PassView& view) {
    blobData_.clear();
    for (const ShadowBlob& b : pass.shadows)
        if (b.radius > 0)
            blobData_.insert(blobData_.end(), {b.position.x, b.position.y, b.position.z, b.radius});
    if (blobData_.empty()) return;
    GLuint buffer = stream_.upload(blobData_.data(), blobData_.size() * sizeof(float));
    glUseProgram(programs_[shaders::kShadowProgram].id());
    setView(shadowU_, view, pass.light);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glBindVertexArray(shadowVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobData_.size() / 4));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void GlesRenderer::drawParticles(const FramePass& pass, const PassView& view) {
    order_.sortParticles(pass, view);
    if (order_.particles().empty()) return;
    particleData_.clear();
    for (int i : order_.particles()) {
        const Particle& p = pass.particles[i];
        particleData_.insert(particleData_.end(),
                             {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                              p.color.b, p.color.a, p.additive ? 1.0f : 0.0f});
    }
    GLuint buffer = stream_.upload(particleData_.data(), particleData_.size() * sizeof(float));
    glUseProgram(programs_[shaders::kParticleProgram].id());
    setView(particleU_.view, view, pass.light);
    glUniform3f(particleU_.camRight, view.right.x, view.right.y, view.right.z);
    glUniform3f(particleU_.camUp, view.up.x, view.up.y, view.up.z);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei kStride = 9 * sizeof(float);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(8 * sizeof(float)));
    // Premultiplied: plain particles cover what is behind them, additive ones only add to it.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(order_.particles().size()));
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// ---- UI ----

void GlesRenderer::drawUi(const std::vector<UiItem>& items, float canvasScale) {
    clearScreenIfNeeded();
    if (canvasScale <= 0) canvasScale = 1;
    uiVerts_.clear();
    uiBatches_.clear();
    for (const UiItem& item : items) {
        if (const auto* q = std::get_if<UiQuad>(&item))
            addQuad(*q, canvasScale);
        else
            addText(std::get<UiText>(item), canvasScale);
    }
    if (uiBatches_.empty()) {
        uiLayers_.forget();
        return;
    }
    if (fbWidth_ != uiLayersWidth_ || fbHeight_ != uiLayersHeight_) {
        uiLayers_.forget();
        uiLayersWidth_ = fbWidth_;
        uiLayersHeight_ = fbHeight_;
    }
    planUiLayers();
    const UiLayers::Layer &below = uiLayers_.below(), &above = uiLayers_.above();
    if (below.redraw) drawUiPicture(0, below);
    if (above.redraw) drawUiPicture(1, above);
    if (!below.empty()) showUiPicture(0);
    flushUi(0, false, below.to, above.empty() ? uiRecords_.size() : above.from);
    if (!above.empty()) showUiPicture(1);
}

bool GlesRenderer::isRedrawnTarget(GLuint texture) const {
    for (const Target& t : targets_)
        if (!t.still && t.texture.id() == texture) return true;
    return false;
}

void GlesRenderer::planUiLayers() {
    uiRecords_.clear();
    uiLive_.clear();
    for (const UiBatch& b : uiBatches_) {
        UiRecord r{};
        r.kind = b.kind;
        r.texture = b.texture;
        r.opaque = b.opaque ? 1 : 0;
        if (b.kind == kClearBatch) {
            r.clear[0] = b.colour.r, r.clear[1] = b.colour.g, r.clear[2] = b.colour.b;
            uiRecords_.push_back(r);
            uiLive_.push_back(0);
            continue;
        }
        // A render target (the minimap) changes under its quad, and so does a text picture uploaded now.
        const bool live = b.texture && (isRedrawnTarget(b.texture) ||
                                        std::find(freshTextures_.begin(), freshTextures_.end(), b.texture) !=
                                            freshTextures_.end());
        for (int q = 0; q < b.quads; ++q) {
            std::memcpy(r.corners, &uiVerts_[static_cast<size_t>(b.firstQuad + q) * 4], sizeof r.corners);
            uiRecords_.push_back(r);
            uiLive_.push_back(live ? 1 : 0);
        }
    }
    uiLayers_.plan(uiRecords_.data(), uiRecords_.size(), sizeof(UiRecord), uiLive_);
}

void GlesRenderer::drawUiPicture(int which, const UiLayers::Layer& layer) {
    UiPicture& picture = uiPictures_[which];
    Target& t = picture.target;
    if (t.width != fbWidth_ || t.height != fbHeight_) {
        if (!t.fbo) {
            t.fbo = gl::Framebuffer::make();
            t.texture = gl::Texture::make();
        }
        t.width = fbWidth_;
        t.height = fbHeight_;
        glBindTexture(GL_TEXTURE_2D, t.texture.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbWidth_, fbHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
    glViewport(0, 0, fbWidth_, fbHeight_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    flushUi(t.fbo.id(), false, layer.from, layer.to);

    // The screen tiles its elements cover (a clear covers all), as one quad per run of tiles in a row:
    // showing the picture then costs what it covers, not the whole screen.
    constexpr int kTile = 64;
    const int cols = (fbWidth_ + kTile - 1) / kTile, rows = (fbHeight_ + kTile - 1) / kTile;
    std::vector<char> covered(static_cast<size_t>(cols) * rows, 0);
    for (size_t e = layer.from; e < layer.to; ++e) {
        const UiRecord& r = uiRecords_[e];
        float x0 = 0, y0 = 0, x1 = static_cast<float>(fbWidth_), y1 = static_cast<float>(fbHeight_);
        if (r.kind != kClearBatch) {
            x0 = y0 = 1e30f;
            x1 = y1 = -1e30f;
            for (const UiVertex& v : r.corners) {
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
        }
        // A pixel of margin for the edges' smoothing.
        const int c0 = std::max(0, static_cast<int>(std::floor(x0 - 1)) / kTile),
                  c1 = std::min(cols - 1, static_cast<int>(std::ceil(x1 + 1)) / kTile),
                  r0 = std::max(0, static_cast<int>(std::floor(y0 - 1)) / kTile),
                  r1 = std::min(rows - 1, static_cast<int>(std::ceil(y1 + 1)) / kTile);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) covered[static_cast<size_t>(row) * cols + col] = 1;
    }
    picture.tiles.clear();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols;) {
            if (!covered[static_cast<size_t>(row) * cols + col]) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < cols && covered[static_cast<size_t>(row) * cols + col]) ++col;
            const float x = static_cast<float>(first * kTile), y = static_cast<float>(row * kTile);
            picture.tiles.push_back(
                {x, y, std::min(static_cast<float>(fbWidth_), static_cast<float>(col * kTile)) - x,
                 std::min(static_cast<float>(fbHeight_), y + kTile) - y});
        }
}

void GlesRenderer::showUiPicture(int which) {
    const UiPicture& picture = uiPictures_[which];
    std::swap(uiVerts_, tileVerts_);
    std::swap(uiBatches_, tileBatches_);
    uiVerts_.clear();
    uiBatches_.clear();
    const auto w = static_cast<float>(fbWidth_), h = static_cast<float>(fbHeight_);
    for (const auto& [x, y, tw, th] : picture.tiles) {
        const float uv[4] = {x / w, y / h, (x + tw) / w, (y + th) / h};  // the picture's rows bottom first
        pushQuad(x, y, tw, th, 0, uv, Color{1, 1, 1, 1}, kTexture, 1, 0, 0, picture.target.texture.id());
    }
    flushUi(0, true);
    std::swap(uiVerts_, tileVerts_);
    std::swap(uiBatches_, tileBatches_);
}

void GlesRenderer::addQuad(const UiQuad& q, float s) {
    float x = q.x * s, y = q.y * s, w = q.w * s, h = q.h * s;
    if (w <= 0 || h <= 0 || q.color.a <= 0 || q.fillAmount <= 0) return;
    float fill = clamp01(q.fillAmount);
    int method = std::clamp(q.fillMethod, 0, 2);
    if (q.textureId >= 0 && q.textureId < static_cast<int>(targets_.size())) {
        const float uv[4] = {0, 0, 1, 1};  // render targets are stored bottom row first
        // Clipped to the rounding its sprite names (the round minimap).
        pushQuad(x, y, w, h, q.rotationDeg, uv, q.color, kTexture, fill, method,
                 uiCornerRadius(q.sprite, std::min(w, h), s), targets_[q.textureId].texture.id());
        return;
    }
    auto it = sprites_.find(q.sprite);
    if (it == sprites_.end()) {
        if (!warnedSprites_.count(q.sprite)) {
            warnedSprites_.insert(q.sprite);
            Log::warn("unknown sprite \"" + q.sprite + "\"");
        }
        it = sprites_.find("");
    }
    const SpriteRef& ref = it->second;
    const float radius = uiCornerRadius(q.sprite, std::min(w, h), s);
    const float uv[4] = {ref.cell.u0, ref.cell.v0, ref.cell.u1, ref.cell.v1};
    pushQuad(x, y, w, h, q.rotationDeg, uv, q.color, ref.mode, fill, method, radius, 0);
}

void GlesRenderer::addText(const UiText& t, float s) {
    if (t.text.empty() || t.color.a <= 0) return;
    float rx = t.x * s, ry = t.y * s, rw = t.w * s, rh = t.h * s;
    int col = std::clamp(t.align, 0, 8) % 3, row = std::clamp(t.align, 0, 8) / 3;
    int px = static_cast<int>(std::lround(t.size * s));
    // Wrapped at the rect's width for the size the font is really rasterised at (whole pixels), with
    // 1% to spare for the glyphs' own rounding: a line that fits at one window size fits at all.
    const float exact = t.size * s;
    const float wrapWidth = rw * (exact > 0 && px > 0 ? static_cast<float>(px) / exact : 1) * 1.01f;
    int wrap = rw >= 1 ? static_cast<int>(std::lround(wrapWidth)) : 0;
    bool fresh = false;
    const TextCache::Entry* e = text_.get(t.text, px, t.bold, wrap, col, fresh);
    if (!e) return;
    if (fresh) uploadText(*e);
    auto bw = static_cast<float>(e->width), bh = static_cast<float>(e->height);
    float bx = col == 0 ? rx : col == 1 ? rx + (rw - bw) * 0.5f : rx + rw - bw;
    float by = row == 0 ? ry + rh - bh : row == 1 ? ry + (rh - bh) * 0.5f : ry;
    // Whole pixels: the texture is drawn texel for pixel, which keeps the glyphs crisp.
    const float uv[4] = {0, 1, 1, 0};  // the text image is stored top row first
    pushQuad(std::round(bx), std::round(by), bw, bh, 0, uv, t.color, kCoverage, 1, 0, 0,
             textTextures_[e->slot].id());
}

void GlesRenderer::uploadText(const TextCache::Entry& e) {
    if (e.slot >= static_cast<int>(textTextures_.size())) textTextures_.resize(e.slot + 1);
    gl::Texture& texture = textTextures_[e.slot];
    if (!texture) texture = gl::Texture::make();
    freshTextures_.push_back(texture.id());
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, e.width, e.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 text_.pixels().data());
    // Drawn texel for pixel at whole-pixel positions: nearest sampling gives the same, for less work.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlesRenderer::pushQuad(float x, float y, float w, float h, float rotDeg, const float uv[4],
                            const Color& c, int mode, float fill, int method, float radius, GLuint texture) {
    const int kind = kindOf(mode);
    if (!needsTexture(mode)) texture = 0;
    // Solid plain quads need no blending, and one over the whole screen is a clear, which costs next to
    // nothing (menu backdrops).
    const bool opaque = mode == kPlain && c.a >= 1 && fill >= 1;
    const int first = static_cast<int>(uiVerts_.size() / 4);
    if (opaque && rotDeg == 0 && x <= 0 && y <= 0 && x + w >= static_cast<float>(fbWidth_) &&
        y + h >= static_cast<float>(fbHeight_)) {
        uiBatches_.push_back({kClearBatch, 0, first, 0, true, c});
        return;
    }
    const UiBatch* last = uiBatches_.empty() ? nullptr : &uiBatches_.back();
    if (!last || last->kind != kind || last->texture != texture || last->opaque != opaque)
        uiBatches_.push_back({kind, texture, first, 0, opaque, {}});
    ++uiBatches_.back().quads;
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float sn = 0, cs = 1;
    if (rotDeg != 0) {
        sn = std::sin(rotDeg * kDeg2Rad);
        cs = std::cos(rotDeg * kDeg2Rad);
    }
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& k : corners) {
        float dx = (k[0] - 0.5f) * w, dy = (k[1] - 0.5f) * h;
        UiVertex v;
        v.x = cx + dx * cs - dy * sn;
        v.y = cy + dx * sn + dy * cs;
        v.lx = k[0];
        v.ly = k[1];
        v.u = k[0] ? uv[2] : uv[0];
        v.v = k[1] ? uv[3] : uv[1];
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
        v.mode = static_cast<float>(mode);
        v.fill = fill;
        v.method = static_cast<float>(method);
        v.radius = radius;
        v.w = w;
        v.h = h;
        uiVerts_.push_back(v);
    }
}

void GlesRenderer::flushUi(GLuint fbo, bool premultiplied, size_t from, size_t to) {
    size_t quads = uiVerts_.size() / 4;
    if (quads == 0 || from >= to) return;
    glBindVertexArray(uiVao_.id());
    if (quads > uiIboQuads_) {
        uiIboQuads_ = std::max(quads, uiIboQuads_ * 2 + 64);
        std::vector<uint32_t> idx;
        idx.reserve(uiIboQuads_ * 6);
        for (uint32_t q = 0; q < uiIboQuads_; ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 2, q * 4 + 1, q * 4 + 1, q * 4 + 2, q * 4 + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
    }
    GLuint buffer = stream_.upload(uiVerts_.data(), uiVerts_.size() * sizeof(UiVertex));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(UiVertex);
    const int sizes[6] = {2, 2, 2, 4, 4, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, fbWidth_, fbHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (premultiplied) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int k = 0; k < kUiKinds; ++k) {
        glUseProgram(uiProgram(k));
        glUniform2f(uiScale_[k], 2.0f / static_cast<float>(fbWidth_), 2.0f / static_cast<float>(fbHeight_));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex_.id());
    glActiveTexture(GL_TEXTURE1);
    size_t element = 0;  // of the batch's first quad (or its clear)
    for (const UiBatch& b : uiBatches_) {
        if (b.kind == kClearBatch) {
            if (element >= from && element < to) {
                glClearColor(b.colour.r, b.colour.g, b.colour.b, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            ++element;
            continue;
        }
        const size_t lo = std::max(element, from), hi = std::min(element + b.quads, to);
        if (lo < hi) {
            if (b.opaque)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
            glUseProgram(uiProgram(b.kind));
            glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : whiteTex_.id());
            const size_t firstQuad = b.firstQuad + (lo - element);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((hi - lo) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(firstQuad * 6 * sizeof(uint32_t)));
        }
        element += b.quads;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    if (premultiplied)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (fbo) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- frame end and read-back ----

void GlesRenderer::endFrame() {
    clearScreenIfNeeded();
    if (window_.offscreen()) {
        // The pbuffer keeps the picture. Rasterising goes on while the caller prepares the next frame,
        // but no further: with nothing like a swap to hold it back, the driver would queue frame after
        // frame until some later call had to wait for all of them at once (half-second stalls). So each
        // frame waits for the one before it, as a swap chain with one frame in flight does. Reading
        // pixels back waits for the last one.
        if (measure_) {
            glFinish();
        } else {
            gl::Fence fence = gl::Fence::insert();
            glFlush();
            frameFence_.wait();
            frameFence_ = std::move(fence);
        }
    } else {
        // Keep a copy of the frame: after the swap the back buffer's content is undefined.
        if (!keepFbo_ || keepW_ != fbWidth_ || keepH_ != fbHeight_) {
            if (!keepFbo_) {
                keepFbo_ = gl::Framebuffer::make();
                keepRb_ = gl::Renderbuffer::make();
            }
            keepW_ = fbWidth_;
            keepH_ = fbHeight_;
            glBindRenderbuffer(GL_RENDERBUFFER, keepRb_.id());
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, keepW_, keepH_);
            glBindFramebuffer(GL_FRAMEBUFFER, keepFbo_.id());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keepRb_.id());
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keepFbo_.id());
        glBlitFramebuffer(0, 0, fbWidth_, fbHeight_, 0, 0, fbWidth_, fbHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (measure_) glFinish();
        window_.swap();
    }
    frameDone_ = true;
    lastStats_ = stats_;
    lastMs_ = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
}

bool GlesRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!frameDone_ || fbWidth_ <= 0 || fbHeight_ <= 0) return false;
    if (!window_.offscreen() && !keepFbo_) return false;
    width = fbWidth_;
    height = fbHeight_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window_.offscreen() ? 0 : keepFbo_.id());
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; flip, and make the picture opaque whatever the surface's alpha holds.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GlesRenderer::saveScreenshot(const std::string& pngPath, std::string* err) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        if (err) *err = "no frame rendered yet";
        return false;
    }
    return writePng(pngPath, rgba, w, h, err);
}

}  // namespace

std::unique_ptr<RenderBackend> makeGlesRenderer(Window& window) {
    return makeGlesRenderer(window, buildSpriteAtlas());
}

std::unique_ptr<RenderBackend> makeGlesRenderer(Window& window, SpriteAtlasImage atlas) {
    return std::make_unique<GlesRenderer>(window, std::move(atlas));
}

}  // namespace colossal
