#pragma once
// What `--check-data` checks beyond scenes and prefabs for the engine's own data: animator controllers
// with the clips files they name, clip sets, the sound recipes, the sound and sprite names that
// scenes use, the picture files they show, and the font files the text is drawn with.
namespace colossal {

void registerEngineDataChecks();  // once per process

}  // namespace colossal
