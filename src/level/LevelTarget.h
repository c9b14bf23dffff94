#pragma once
// A radiation-signal target of a target level as the level sees it: its kind and whether it still
// stands. The city's targets implement it; the objective guide finds them on objects by it.
namespace colossal {

enum class TargetKind { Bus, Building };

class LevelTarget {
public:
    virtual ~LevelTarget() = default;
    virtual TargetKind targetKind() const = 0;
    virtual bool standing() const = 0;  // not yet destroyed
};

}  // namespace colossal
