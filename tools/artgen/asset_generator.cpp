/*
 * Renders the game's pictures and sounds and writes them to one folder, with a JSON manifest that
 * describes them. GenerateAll hands each result to a single Writer, which encodes it, saves it and
 * records an entry. The Writer also keeps copies of most pictures for the contact sheet, so the
 * sheet is built after them, and the manifest comes last because it is made from the finished
 * entries. The first failed write stops all later ones, which is why the result is checked only at
 * the end.
 */
#include "artgen/asset_generator.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "artgen/block_art.h"
#include "artgen/contact_sheet.h"
#include "artgen/desktop_icons.h"
#include "artgen/icon_art.h"
#include "artgen/web_icons.h"
#include "artgen/palette_generator.h"
#include "artgen/praise_art.h"
#include "artgen/promo_art.h"
#include "artgen/sound_bank.h"
#include "artgen/ui_art.h"
#include "platform/imageio/desktop/png_writer.h"
#include "platform/imageio/wav_writer.h"

namespace artgen {

namespace {
// Grey steps of every palette sheet.
constexpr int kPreload = 10;

// The name serves as the sheet's asset name and as the stem of its .png and .json files, so it
// must be unique.
struct PaletteHue {
    const char* name;
    Rgba colour;
};
// BlockAlias0 is the game's palette; the others are the same block in the
// rest of the colour set, for a renderer that wants colour per piece.
constexpr PaletteHue kHues[] = {
    {"BlockAlias0", BlockArt::kBlockColour}, {"BlockAlias1", Hex(0xFF3B5C)}, {"BlockAlias2", Hex(0x2F8CFF)},
    {"BlockAlias3", Hex(0x22C55E)},          {"BlockAlias4", Hex(0x9B5CF6)}, {"BlockAlias5", Hex(0x18C8D8)},
    {"BlockAlias6", Hex(0xFF5FB8)},
};

// Keeps the first error for good: once error_ is set, Save refuses everything after it. Callers
// can therefore chain calls without checking each one, and entries_ lists only files whose Save
// succeeded.
class Writer {
public:
    explicit Writer(std::string dir) : dir_(std::move(dir)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::vector<AssetEntry>& entries() { return entries_; }
    std::vector<std::pair<std::string, imageio::Image>>& pictures() { return pictures_; }

    // `extra` is raw JSON pasted into the entry after its last field, so it must be empty or start
    // with a comma. The picture is copied for the contact sheet only if it was saved.
    void Picture(const std::string& name, const std::string& kind, const imageio::Image& img,
                 const std::string& extra = "", bool onContactSheet = true) {
        PictureAs(name, name + ".png", kind, img, extra);
        if (onContactSheet && ok()) pictures_.push_back({name, img});
    }

    // Takes the file path apart from the name, for files in subfolders, and leaves the picture out
    // of the contact sheet.
    void PictureAs(const std::string& name, const std::string& file, const std::string& kind, const imageio::Image& img,
                   const std::string& extra = "") {
        auto bytes = imageio::PngWriter::Encode(img);
        if (!Save(file, bytes)) return;
        AssetEntry e;
        e.name = name;
        e.file = file;
        e.kind = kind;
        e.width = img.width;
        e.height = img.height;
        e.bytes = static_cast<long long>(bytes.size());
        e.extra = extra;
        entries_.push_back(e);
    }

    // Sets no width or height, so the manifest entry carries only the byte count.
    void Text(const std::string& name, const std::string& file, const std::string& kind, const std::string& text) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        if (!Save(file, bytes)) return;
        AssetEntry e;
        e.name = name;
        e.file = file;
        e.kind = kind;
        e.bytes = static_cast<long long>(bytes.size());
        entries_.push_back(e);
    }

    // The samples are written as rendered. The clip's volume and loop flag go into the manifest
    // alone, so a player has to apply them itself.
    void Sound(const SoundBank::Clip& clip, int typeAudio) {
        auto bytes = imageio::WavWriter::Encode(clip.samples, SoundBank::kRate);
        if (!Save(clip.name + ".wav", bytes)) return;
        AssetEntry e;
        e.name = clip.name;
        e.file = clip.name + ".wav";
        e.kind = "sound";
        e.samples = static_cast<int>(clip.samples.size());
        e.sampleRate = SoundBank::kRate;
        e.loop = clip.loop;
        e.volume = clip.volume;
        e.bytes = static_cast<long long>(bytes.size());
        e.extra = ", \"typeAudio\": " + std::to_string(typeAudio);
        entries_.push_back(e);
    }

    // `file` may contain folders, which are created on the way. An error from creating them is not
    // read here, because the open then fails and is reported with the full path. Existing files
    // are overwritten.
    bool Save(const std::string& file, const std::vector<uint8_t>& bytes) {
        if (!ok()) return false;
        const std::string path = dir_ + "/" + file;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            error_ = "cannot write " + path;
            return false;
        }
        return true;
    }

private:
    std::string dir_;
    std::string error_;
    std::vector<AssetEntry> entries_;
    // The contact sheet's items point into this vector, so nothing may be added to it while they
    // are in use.
    std::vector<std::pair<std::string, imageio::Image>> pictures_;
};

// The app icon for the desktop's icon theme, in a folder of its own that is
// installed as share/icons: not pictures the game draws.
void DesktopIconSet(Writer& w) {
    // The size is part of the name to keep entries apart: size 48 would give desktop_icon_48.
    for (int size : DesktopIcons::Sizes())
        w.PictureAs("desktop_icon_" + std::to_string(size), DesktopIcons::PngPath(size), "desktop_icon",
                    IconArt::AppIcon(size));
    w.Text("desktop_icon_scalable", DesktopIcons::SvgPath(), "desktop_icon", DesktopIcons::Svg());
}

// Returns a fragment for `extra`, hence the leading comma. A slice with four zero sides means no
// stretching borders and gives an empty string, so the manifest has no "slice" key.
std::string SliceJson(const UiArt::Slice& s) {
    if (s.left == 0 && s.top == 0 && s.right == 0 && s.bottom == 0) return "";
    std::ostringstream o;
    o << ", \"slice\": {\"left\": " << s.left << ", \"top\": " << s.top << ", \"right\": " << s.right
      << ", \"bottom\": " << s.bottom << "}";
    return o.str();
}
}  // namespace

GenerateResult AssetGenerator::GenerateAll(const std::string& outDir) {
    GenerateResult result;
    std::error_code ec;
    // A folder that already exists is not an error, so a repeated run writes over the earlier
    // files.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        result.error = "cannot create " + outDir + ": " + ec.message();
        return result;
    }
    Writer w(outDir);

    // Blocks and their palettes.
    for (const auto& hue : kHues) {
        // The sheet and its index are both made from this one picture and the same kPreload. They
        // have to change together, or the index would no longer describe the sheet.
        const imageio::Image source = BlockArt::Block(hue.colour);
        const std::string name = hue.name;
        // Only the game's own palette also saves its plain source block.
        if (name == "BlockAlias0") w.Picture("block_source", "sprite", source);
        const imageio::Image sheet = PaletteGenerator::CreateAliasBlock(source, kPreload);
        std::cout << "SaveTextureToFile\n";
        // For BlockAlias0 the extra text becomes: , "preload": 10, "index": "BlockAlias0.json".
        // The index file itself is written by the next call under that name.
        w.Picture(name, "sheet", sheet, ", \"preload\": " + std::to_string(kPreload) + ", \"index\": \"" + name + ".json\"");
        w.Text(name + "_index", name + ".json", "index", PaletteGenerator::IndexJson(name, source, kPreload));
    }
    w.Picture("block_white", "sprite", BlockArt::Block(Hex(0xF4F6FB)));
    w.Picture("cell_empty", "sprite", BlockArt::EmptyCell());
    w.Picture("cell_ghost", "sprite", BlockArt::Ghost());
    w.Picture("block_shadow", "sprite", BlockArt::Shadow());

    // Icons.
    for (auto& g : IconArt::Glyphs()) w.Picture(g.name, "sprite", g.image);
    w.Picture("icon_trophy", "sprite", IconArt::Trophy());
    w.Picture("icon_crown", "sprite", IconArt::Crown());
    w.Picture("star_on", "sprite", IconArt::StarOn());
    w.Picture("star_off", "sprite", IconArt::StarOff());
    {
        std::ostringstream hot;
        hot << ", \"hotspot\": [" << IconArt::kFingerTip.x << ", " << IconArt::kFingerTip.y << "]";
        w.Picture("finger", "sprite", IconArt::Finger(), hot.str());
    }
    w.Picture("badge_install", "sprite", IconArt::InstallBadge());
    w.Picture("app_icon", "sprite", IconArt::AppIcon());
    DesktopIconSet(w);
    // The page's install icons: for the browser, not for the game's scenes.
    for (auto& g : WebIcons::All()) w.Picture(g.name, "web_icon", g.image, "", false);
    for (auto& g : PromoArt::MoreAppIcons()) w.Picture(g.name, "sprite", g.image);

    // Praise words.
    for (auto& p : PraiseArt::All()) w.Picture(p.name, "sprite", p.image, ", \"text\": \"" + p.text + "\"");

    // Panels, buttons, light.
    for (auto n : {UiArt::Panel(), UiArt::PanelDark()}) w.Picture(n.name, "nine_slice", n.image, SliceJson(n.slice));
    for (auto& n : UiArt::GameOverBackgrounds()) w.Picture(n.name, "nine_slice", n.image, SliceJson(n.slice));
    // The left inset decides the kind: a button without one is listed as a plain sprite.
    for (auto& n : UiArt::Buttons()) w.Picture(n.name, n.slice.left ? "nine_slice" : "sprite", n.image, SliceJson(n.slice));
    w.Picture("shadow_blob", "sprite", UiArt::ShadowBlob());
    w.Picture("glow", "sprite", UiArt::Glow());
    w.Picture("light_rays", "sprite", UiArt::LightRays());
    w.Picture("sparkle", "sprite", UiArt::Sparkle());
    w.Picture("spinner", "sprite", UiArt::Spinner());

    // Sounds, one per sound type in value order.
    auto clips = SoundBank::RenderAll();
    // The position in the list becomes typeAudio, so the order of RenderAll is part of the
    // manifest's meaning. SoundBG comes first and gets 0, SoundStop is fifth and gets 4. Inserting
    // a clip in the middle would renumber those after it.
    for (size_t i = 0; i < clips.size(); ++i) w.Sound(clips[i], static_cast<int>(i));

    // The overview picture, then the manifest.
    {
        std::vector<ContactSheet::Item> items;
        // Takes references, since the items store the address of each picture; a copy made in the
        // loop would leave them dangling.
        for (auto& p : w.pictures()) items.push_back({p.first, &p.second});
        // Passes false so that the sheet is not added to the pictures it was built from. It still
        // gets a manifest entry.
        w.Picture("contact_sheet", "contact_sheet", ContactSheet::Build(items), "", false);
    }
    // After a failure no manifest is written, so a new one never describes a partial set. The
    // manifest is saved directly and does not list itself.
    if (w.ok()) {
        const std::string manifest = ManifestJson(w.entries());
        w.Save("manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
    }
    // Read after the manifest is saved, so a failure there also fails the run. On failure the
    // entries still name the files written before it.
    result.ok = w.ok();
    result.error = w.error();
    result.entries = std::move(w.entries());
    return result;
}

// Strings are inserted without escaping, so names, files and extras must not bring stray quotes or
// backslashes.
std::string AssetGenerator::ManifestJson(const std::vector<AssetEntry>& entries) {
    std::ostringstream o;
    o << "{\n  \"assets\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        o << "    {\"name\": \"" << e.name << "\", \"file\": \"" << e.file << "\", \"kind\": \"" << e.kind << "\"";
        // Sounds carry sample data instead of a size. Entries that are neither sounds nor have a
        // width, such as the index files and the SVG, get neither group.
        if (e.kind == "sound") {
            o << ", \"samples\": " << e.samples << ", \"sampleRate\": " << e.sampleRate << ", \"loop\": "
              << (e.loop ? "true" : "false") << ", \"volume\": " << e.volume;
        } else if (e.width > 0) {
            o << ", \"width\": " << e.width << ", \"height\": " << e.height;
        }
        // The comma goes after every entry but the last, as JSON allows no trailing one. An empty
        // list still gives a valid document.
        o << ", \"bytes\": " << e.bytes << e.extra << "}" << (i + 1 < entries.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    return o.str();
}

}  // namespace artgen
