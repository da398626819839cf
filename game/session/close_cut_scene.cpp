/*
 * Switches off the object held in cutSceneObj when EndCutScene is called; no state of its own is
 * kept.
 */
#include "game/session/close_cut_scene.hpp"

namespace game {

CloseCutScene::CloseCutScene() {
    RegisterField("cutSceneObj", &CloseCutScene::cutSceneObj);
    RegisterOperation("EndCutScene", &CloseCutScene::EndCutScene);
}

void CloseCutScene::EndCutScene() {
    if (auto* scene = cutSceneObj.Get())
        scene->SetActive(false);
}

}  // namespace game
