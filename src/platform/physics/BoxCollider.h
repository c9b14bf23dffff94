#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    ColliderShape shape() const override;
    static void describe(Describe<BoxCollider>& d);

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace colossal
