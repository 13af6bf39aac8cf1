#include "app/view_dump.h"

#include <cmath>
#include <string>

#include "effects/on_click_canvas_button.h"
#include "game/grid_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tap_targets.h"
#include "play/play_debug.h"
#include "screens/screens_debug.h"

namespace app::bridge {
namespace {
using json::JsonValue;

// Three decimals: enough to see a fade step, short on the line.
JsonValue Short(float v) { return JsonValue::Number(std::round(static_cast<double>(v) * 1000) / 1000); }
JsonValue Int(int64_t v) { return JsonValue::Number(v); }

// A palette index as one character: 0-9, then a-z; '?' outside the palette.
char SpriteChar(int index) {
    if (index < 0 || index >= 36) return '?';
    return static_cast<char>(index < 10 ? '0' + index : 'a' + (index - 10));
}

// {"rows": [top row first, '.' empty, else the sprite's palette index],
//  "gray": {"row,col": level}} for the blocks shown grey.
JsonValue Cells() {
    std::vector<std::string> rows = play::debug::BoardRows();
    for (auto& row : rows) row.assign(row.size(), '.');
    JsonValue gray = JsonValue::Object();
    for (const play::debug::CellLook& look : play::debug::BoardLooks()) {
        const size_t top = rows.size() - 1 - static_cast<size_t>(look.row);
        if (look.row < 0 || top >= rows.size() || look.col < 0 || static_cast<size_t>(look.col) >= rows[top].size())
            continue;
        rows[top][static_cast<size_t>(look.col)] = SpriteChar(look.sprite);
        if (look.gray != 0) gray.Set(std::to_string(look.row) + "," + std::to_string(look.col), Short(look.gray));
    }
    JsonValue out = JsonValue::Object();
    JsonValue list = JsonValue::Array();
    for (auto& row : rows) list.Push(JsonValue::String(row));
    out.Set("rows", list);
    out.Set("gray", gray);
    return out;
}

// "rrggbb" of colour channels in 0..1 (no "#": a script line ends there).
std::string Hex(float r, float g, float b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (float c : {r, g, b}) {
        const float unit = c > 0 ? (c < 1 ? c : 1) : 0;  // NaN too becomes 0
        const int v = static_cast<int>(std::lround(unit * 255));
        out += digits[v / 16];
        out += digits[v % 16];
    }
    return out;
}

// A score text as a number when it is one.
JsonValue ValueOf(const std::string& text) {
    if (!text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos)
        return Int(std::stoll(text));
    return JsonValue::String(text);
}

JsonValue Floating() {
    JsonValue out = JsonValue::Array();
    for (const screens::FloatingView& f : screens::FloatingScores()) {
        JsonValue o = JsonValue::Object();
        o.Set("value", ValueOf(f.text));
        o.Set("x", Short(f.x));
        o.Set("y", Short(f.y));
        o.Set("color", JsonValue::String(Hex(f.r, f.g, f.b)));
        o.Set("alpha", Short(f.alpha));
        out.Push(o);
    }
    return out;
}

// {"frame": the drop's frame, "special", "cells": [[row, col, frames after the drop]...]}
// in the order the blocks began to vanish; null before any clear.
JsonValue Removed() {
    const game::RemovalRecord* rec = play::debug::LastRemoval();
    if (!rec || rec->startFrame < 0) return {};
    JsonValue cells = JsonValue::Array();
    for (const auto& step : rec->steps) {
        JsonValue c = JsonValue::Array();
        c.Push(Int(step.row));
        c.Push(Int(step.col));
        c.Push(Int(step.frame - rec->startFrame));
        cells.Push(c);
    }
    JsonValue out = JsonValue::Object();
    out.Set("frame", Int(rec->startFrame));
    out.Set("special", JsonValue::Bool(rec->special));
    out.Set("cells", cells);
    return out;
}
JsonValue Cell(int row, int col) {
    JsonValue c = JsonValue::Array();
    c.Push(Int(row));
    c.Push(Int(col));
    return c;
}

// {"slot", "shape", "turns", "x", "y", "scale", "phase"}; null when no piece is held.
JsonValue Held() {
    const auto held = play::debug::Held();
    if (!held) return {};
    JsonValue o = JsonValue::Object();
    o.Set("slot", Int(held->slot));
    o.Set("shape", JsonValue::String(held->shape));
    o.Set("turns", Int(held->turns));
    o.Set("x", Short(held->x));
    o.Set("y", Short(held->y));
    o.Set("scale", Short(held->scale));
    o.Set("phase", JsonValue::String(held->phase));
    return o;
}

// {name: scale} of the buttons whose press effect runs now.
JsonValue PressedButtons() {
    JsonValue out = JsonValue::Object();
    for (const std::string& name : engine::TapTargets::Names()) {
        const engine::GameObject* o = engine::TapTargets::Find(name);
        const auto* press = o ? o->GetComponent<effects::OnClickCanvasButton>() : nullptr;
        if (press && press->running()) out.Set(name, Short(o->transform().localScale().x));
    }
    return out;
}
}  // namespace

void AddViewFields(JsonValue& dump) {
    dump.Set("held", Held());
    JsonValue shadow = JsonValue::Array();
    for (const auto& [r, c] : play::debug::ShadowCells()) shadow.Push(Cell(r, c));
    dump.Set("shadow", shadow);
    dump.Set("buttons", PressedButtons());
    dump.Set("cells", Cells());
    dump.Set("floating", Floating());
    JsonValue praise = JsonValue::Array();
    for (const std::string& p : screens::PraiseShown()) praise.Push(JsonValue::String(p));
    dump.Set("praise", praise);
    JsonValue texts = JsonValue::Object();
    JsonValue alphas = JsonValue::Object();
    for (const screens::PanelView& panel : screens::ShownPanelViews()) {
        alphas.Set(panel.name, Short(panel.alpha));
        const auto labels = screens::PanelTexts(panel.root);
        if (labels.empty()) continue;
        JsonValue map = JsonValue::Object();
        for (const auto& [label, text] : labels) map.Set(label, JsonValue::String(text));
        texts.Set(panel.name, map);
    }
    dump.Set("texts", texts);
    dump.Set("panelAlpha", alphas);
    dump.Set("removed", Removed());
}

}  // namespace app::bridge
