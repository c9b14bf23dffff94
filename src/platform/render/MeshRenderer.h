#pragma once
// Draws a flat-shaded mesh at its object's transform: a primitive ("box", "sphere", "cylinder",
// "capsule", "cone", "plane", "quad") in a colour. While active it is on the renderer's list, so a
// frame costs the renderers there are and no walk of the scene.
#include <string>

#include "platform/core/MeshData.h"
#include "platform/render/RenderListed.h"

namespace colossal {

class MeshRenderer : public RenderListed<MeshRenderer>, public MeshSource {
public:
    // Read freely; change it with setMesh (data and the console do), which has the renderer look the
    // mesh up again at its next frame. The look-up is not repeated every frame.
    std::string mesh = "box";
    Color color{0.8f, 0.8f, 0.8f, 1};
    std::string material = "default";  // "default" lit, "unlit" (signs, glows); change it with setMaterial

    const std::string& meshName() const override { return mesh; }
    void setMesh(const std::string& name);
    const std::string& materialName() const { return material; }
    void setMaterial(const std::string& name) {
        material = name;
        unlit_ = name == "unlit";
    }
    bool unlit() const { return unlit_; }

    static void describe(Describe<MeshRenderer>& d) {
        d.property("mesh", &MeshRenderer::meshName, &MeshRenderer::setMesh);
        COLOSSAL_FIELDS(d, color);
        d.property("material", &MeshRenderer::materialName, &MeshRenderer::setMaterial);
    }

private:
    friend class RenderSystem;
    bool meshChanged_ = false;
    bool unlit_ = false;
    int meshId_ = -1;  // the backend's, looked up when it joins the render system and after setMesh
};

}  // namespace colossal
