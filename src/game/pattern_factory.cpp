/*
 * Turns a shape's cells into positioned block objects and recycles those blocks through a pool.
 * Create and CreateABlock both draw from GetCube, which reuses the block returned last or builds a
 * new one. SetCube only moves a block out of sight and lists it as free, so a caller must stop
 * using a block once it is given back.
 */
#include "game/pattern_factory.h"

#include "game/cube_model_unit.h"
#include "game/rules/gd.h"
#include "platform/engine/render.h"
#include "platform/engine/wiring_assert.h"

namespace game {

// The unit sits on the root and points at its children, so GetCube finds it there, and moving or
// scaling the root carries the sprite and shadow along.
engine::GameObject* Brava_PatternFactory::MakeDefaultBlock(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("Cube", parent);
    engine::GameObject* shadow = engine::GameObject::Create("shadow", root);
    auto* shadowRender = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRender->sprite = "block_shadow";
    shadowRender->color = engine::Color(0, 0, 0, 0.35f);
    shadowRender->sortingOrder = -1;
    shadow->transform().SetLocalPosition({0.08f, -0.08f, 0});
    shadow->SetActive(false);
    engine::GameObject* block = engine::GameObject::Create("block", root);
    auto* render = block->AddComponent<engine::SpriteRenderer>();
    auto* unit = root->AddComponent<Brava_CubeModelUnit>();
    unit->render = render;
    unit->shadow = shadow;
    unit->block = block;
    return root;
}

Brava_CubeModelUnit* Brava_PatternFactory::GetCube() {
    Brava_CubeModelUnit* cube = nullptr;
    if (!listCube.empty()) {
        cube = listCube.back();
        listCube.pop_back();
        cube->SetAlpha(Brava_GD::pattemLightAlpha);
    } else {
        engine::GameObject* obj =
            cubeTemplate ? engine::Instantiate(cubeTemplate, gameObject()) : MakeDefaultBlock(gameObject());
        cube = obj->GetComponent<Brava_CubeModelUnit>();
        // A template may lack the component; adding it keeps `cube` non-null for the steps below.
        if (!cube) cube = obj->AddComponent<Brava_CubeModelUnit>();
        cube->pattemCreater = this;
        // Raised only when a block is built, so the count stands still while the pool can serve
        // the requests.
        ++createdCount_;
    }
    cube->CleanUp();
    cube->SetSprite(1);
    return cube;
}

void Brava_PatternFactory::SetCube(Brava_CubeModelUnit* cube) {
    BP_ASSERT(cube, "Brava_PatternFactory::SetCube needs a block to take back, not null");
    // Duplicates are not checked: each block must be given back once, or two later GetCube calls
    // would return the same one.
    listCube.push_back(cube);
    cube->transform().SetPosition(kOutOfSight);
}

void Brava_PatternFactory::SetCubes(std::vector<Brava_CubeModelUnit*>& cubes) {
    for (auto* cube : cubes) SetCube(cube);
    // Leaves the caller no pointers to blocks the pool may now hand to others.
    cubes.clear();
}

Brava_CubeModelUnit* Brava_PatternFactory::CreateABlock(engine::Vec3 pos, float scale) {
    Brava_CubeModelUnit* cube = GetCube();
    cube->transform().SetLocalScale({scale, scale, scale});
    cube->transform().SetPosition(pos);
    cube->scale = scale;
    return cube;
}

std::vector<Brava_CubeModelUnit*> Brava_PatternFactory::Create(Types thisType, engine::Vec3 pos, float scale) {
    std::vector<Brava_CubeModelUnit*> list;
    const PieceCells& cells = dataInfor[TypesIndex(thisType)];
    list.reserve(static_cast<size_t>(cells.Size()));
    for (const Vec2& cell : cells) {
        Brava_CubeModelUnit* cube = GetCube();
        cube->thisType = thisType;
        cube->SetSprite(1);
        cube->transform().SetLocalScale({scale, scale, scale});
        // Columns run along x and rows along y: with pos (1, 2) and scale 0.5, the cell at row 1,
        // column 2 lands at (2, 2.5).
        cube->transform().SetPosition(
            {pos.x + static_cast<float>(cell.C) * scale, pos.y + static_cast<float>(cell.R) * scale, pos.z});
        cube->scale = scale;
        // These are the cell's indices within the shape, not on the board.
        cube->indexRow = cell.R;
        cube->indexCol = cell.C;
        cube->SetShadow(false);
        list.push_back(cube);
    }
    return list;
}

Types Brava_PatternFactory::GetTypeFromString(const std::string& text) {
    // Callers cannot tell an unknown name from one that means O0.
    return TypesFromName(text).value_or(Types::O0);
}

}  // namespace game
