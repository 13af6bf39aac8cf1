#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/rules/piece_cells.h"
#include "game/rules/types.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"

namespace game {

class Brava_CubeModelUnit;

// Builds pieces from the shapes of the pattern table and owns the block
// pool: blocks are taken from and given back to `listCube`, never destroyed,
// so once the pool is warm no block object is made during play.
class Brava_PatternFactory : public engine::Component {
public:
    // Where idle blocks wait, out of sight.
    static constexpr engine::Vec3 kOutOfSight{0, -100, 0};

    // Template of one block; when empty the factory builds its own plain block.
    engine::ObjectTemplate cubeTemplate;
    // Shape cells (row, col) per Types value, in table order (row by row from
    // the bottom, left to right), so the first cell is the anchor.
    std::array<PieceCells, kTypesCount> dataInfor{};
    std::vector<Brava_CubeModelUnit*> listCube;

    // Fills dataInfor for one shape.
    void SetShape(Types type, const PieceCells& cells) { dataInfor[TypesIndex(type)] = cells; }

    // The piece of `thisType` with its pattern origin at `pos`, `scale` world
    // units per cell.
    std::vector<Brava_CubeModelUnit*> Create(Types thisType, engine::Vec3 pos, float scale);
    // One block at `pos` with size `scale`.
    Brava_CubeModelUnit* CreateABlock(engine::Vec3 pos, float scale);
    // A clean block from the pool, or a new one.
    Brava_CubeModelUnit* GetCube();
    // Back to the pool, out of sight.
    void SetCube(Brava_CubeModelUnit* cube);
    void SetCubes(std::vector<Brava_CubeModelUnit*>& cubes);

    // The shape named `text`, O0 when no shape has that name.
    static Types GetTypeFromString(const std::string& text);

    // Every block ever made (pool size checks, debugging).
    int CreatedCount() const { return createdCount_; }

    // The plain block used when no template is set: a sprite on an inner
    // child, and a shadow child.
    static engine::GameObject* MakeDefaultBlock(engine::GameObject* parent);

private:
    int createdCount_ = 0;
};

}  // namespace game
