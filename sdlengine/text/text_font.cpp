// Engine library: fonts. Reads our .zfi font descriptions, opens their
// TrueType faces with FreeType and keeps rasterized glyphs in atlas textures,
// one set of atlas pages per pixel size ("strike").
//
// The file format is described in text_zfi.cpp.
// [SECTION] State  [SECTION] Glyph metrics  [SECTION] Strikes and atlas pages  [SECTION] Loading

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <malloc.h>
#include <utility>

#include "core/core.h"
#include "core/handles.h"
#include "files/files.h"
#include "jobs/preload.h"
#include "render/render_frame.h"
#include "text_local.h"
#include "zgl_exports.h"

namespace text
{
// [SECTION] State
namespace
{
// FreeType, started with the first font; reset at Shutdown.
struct FontsState
{
    FT_Library Library = nullptr;
};
FontsState g_fonts;
// Every font handed out. Cleared at Shutdown, never reset: its memory of
// freed handles outlives a Shutdown, so that a handle kept from before is
// still refused after it.
HandleRegistry<zglTFont> g_fontHandles;
// The last serial given to a font or a strike. Never reset: a serial names
// one of them for as long as the library is loaded (text_layout's cache).
uint64_t g_lastSerial = 0;
int64_t g_glyphLookups = 0;

constexpr float kMinPixelSize = 1.0f;    // smaller text is not drawn
constexpr float kMaxPixelSize = 1024.0f; // larger text is stretched from this size
constexpr uint64_t kStrikeIdleMs = 2000; // unused strikes older than this are freed
constexpr uint64_t kSettleMs = 150;      // a size wanted this long gets its own strike
constexpr uint64_t kSweepMs = 1000;      // idle strikes are looked for this often
constexpr float kReuseRatio = 1.4f;      // passing sizes borrow a strike this close
constexpr int kPageMax = 1024;           // atlas pages grow up to this side
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxFaceBytes = 64u << 20; // the largest CJK faces are about 20 MB

// The engine's clock: the loop's, which the tests set, so that a size
// settles at the same frame of a scene however busy the machine is.
uint64_t NowMs()
{
    return core::Now();
}

int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace

Strike::~Strike()
{
    for (AtlasPage& page : Pages)
        render::DestroyTexture(page.Texture);
}

// [SECTION] Glyph metrics
namespace
{
void LoadMetrics(zglTFont* font, uint32_t glyph)
{
    float advance = 0;
    InkBox ink;
    if (FT_Load_Glyph(font->Face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0)
    {
        float em = float(font->Face->units_per_EM);
        const FT_Glyph_Metrics& m = font->Face->glyph->metrics;
        advance = float(font->Face->glyph->advance.x) / em;
        ink.Left = float(m.horiBearingX) / em;
        ink.Right = float(m.horiBearingX + m.width) / em;
        ink.Top = float(m.horiBearingY) / em;
        ink.Bottom = float(m.horiBearingY - m.height) / em;
    }
    font->Advances[glyph] = advance;
    font->Inks[glyph] = ink;
}
} // namespace

InkBox Ink(zglTFont* font, uint32_t glyph)
{
    auto it = font->Inks.find(glyph);
    if (it == font->Inks.end())
    {
        LoadMetrics(font, glyph);
        it = font->Inks.find(glyph);
    }
    return it->second;
}

GlyphRef Lookup(zglTFont* font, uint32_t code)
{
    GlyphRef ref;
    ref.Glyph = FT_Get_Char_Index(font->Face, code);
    auto it = font->Advances.find(ref.Glyph);
    if (it == font->Advances.end())
    {
        LoadMetrics(font, ref.Glyph);
        it = font->Advances.find(ref.Glyph);
    }
    ref.Advance = it->second;
    return ref;
}

// [SECTION] Strikes and atlas pages
float QuantizePixelSize(float pixelSize)
{
    if (!(pixelSize >= kMinPixelSize))
        return 0;
    // Text is rasterized at the very size it is drawn at, so that the
    // software renderer copies its glyphs 1:1 instead of stretching them at
    // every frame. A zoom's passing sizes borrow the nearest strike (see
    // GetStrike), so an animation still rasterizes few sizes.
    return std::min(pixelSize, kMaxPixelSize);
}

namespace
{
// Frees the font's strikes last drawn more than kStrikeIdleMs ago: they can
// no longer be in a frame being built. True when any went.
bool DropIdleStrikes(zglTFont* font, uint64_t now)
{
    const size_t before = font->Strikes.size();
    for (auto s = font->Strikes.begin(); s != font->Strikes.end();)
        s = now - s->second->LastUsedMs > kStrikeIdleMs ? font->Strikes.erase(s) : std::next(s);
    return font->Strikes.size() != before;
}
} // namespace

Strike* GetStrike(zglTFont* font, float pixelSize)
{
    float q = QuantizePixelSize(pixelSize);
    if (q <= 0)
        return nullptr;
    uint64_t now = NowMs();
    // The sizes an animation passed through (a menu zooming open, a page
    // turning) go once idle. Their pages are smaller than the blocks the C
    // library maps on their own, so the heap keeps what they held unless it
    // is handed back.
    if (now - font->SweptMs >= kSweepMs)
    {
        font->SweptMs = now;
        if (DropIdleStrikes(font, now))
            malloc_trim(0);
    }
    int key = int(std::lround(q * 64));
    auto it = font->Strikes.find(key);
    if (it == font->Strikes.end())
    {
        // A zoom animation asks for a new size every frame. Such passing sizes
        // are drawn from the nearest strike (stretched, which nobody sees in
        // motion); a size is rasterized when it is still wanted a little later,
        // or when no strike is near. A size is passing when it first comes in
        // the frame right after one that asked for another new size; a text
        // that just appeared gets its own glyphs at once (borrowed, it would
        // show blurred for a moment, then sharpen).
        const int64_t list = render::FrameListNumber();
        if (font->NewSizeList != list)
            font->EarlierNewSizeList = std::exchange(font->NewSizeList, list);
        const zglTFont::Wanted wanted =
            font->WantedSizes
                .try_emplace(key, zglTFont::Wanted{now, font->EarlierNewSizeList >= 0 &&
                                                            font->EarlierNewSizeList == list - 1})
                .first->second;
        Strike* nearest = nullptr;
        float best = kReuseRatio;
        for (auto& [k, strike] : font->Strikes)
        {
            float ratio = std::max(strike->PixelSize / q, q / strike->PixelSize);
            if (ratio < best)
                best = ratio, nearest = strike.get();
        }
        if (wanted.Passing && nearest && now - wanted.SinceMs < kSettleMs)
        {
            nearest->LastUsedMs = now;
            return nearest;
        }
        DropIdleStrikes(font, now);
        for (auto w = font->WantedSizes.begin(); w != font->WantedSizes.end();)
            w = w->first == key || now - w->second.SinceMs > kStrikeIdleMs
                    ? font->WantedSizes.erase(w)
                    : std::next(w);
        auto strike = std::make_unique<Strike>();
        strike->Serial = NewSerial();
        strike->PixelSize = q;
        it = font->Strikes.emplace(key, std::move(strike)).first;
    }
    Strike* strike = it->second.get();
    strike->LastUsedMs = now;
    return strike;
}

namespace
{
// Finds room for a w x h cell (padding included) in the strike's pages,
// opening a new page when the last one is full.
AtlasPage* Place(Strike* strike, int w, int h, int& x, int& y, int& pageIndex)
{
    if (!strike->Pages.empty())
    {
        AtlasPage& page = strike->Pages.back();
        if (page.ShelfX + w > page.Side)
        {
            page.ShelfY += page.ShelfHeight;
            page.ShelfX = 0;
            page.ShelfHeight = 0;
        }
        if (page.ShelfX + w <= page.Side && page.ShelfY + h <= page.Side)
        {
            x = page.ShelfX, y = page.ShelfY;
            page.ShelfX += w;
            page.ShelfHeight = std::max(page.ShelfHeight, h);
            pageIndex = int(strike->Pages.size()) - 1;
            return &page;
        }
    }
    // The first page is sized by the first glyph, each further page holds
    // four times as many, so that a size drawn for a single letter (the
    // quiz fits each letter to its box) keeps its memory small.
    int side = strike->Pages.empty() ? std::clamp(NextPowerOfTwo(std::max(w, h)), 256, kPageMax)
                                     : std::min(strike->Pages.back().Side * 2, kPageMax);
    side = std::max(side, NextPowerOfTwo(std::max(w, h)));
    if (w > 4096 || h > 4096)
        return nullptr;
    AtlasPage page;
    page.Texture = render::CreateCoverageTexture(side, side);
    if (!page.Texture)
        return nullptr;
    page.Side = side;
    page.ShelfX = w;
    page.ShelfHeight = h;
    strike->Pages.push_back(page);
    x = 0, y = 0;
    pageIndex = int(strike->Pages.size()) - 1;
    return &strike->Pages.back();
}
} // namespace

const CachedGlyph* GetGlyph(zglTFont* font, Strike* strike, uint32_t glyph)
{
    ++g_glyphLookups;
    auto it = strike->Glyphs.find(glyph);
    if (it != strike->Glyphs.end())
        return &it->second;
    CachedGlyph cached;
    FT_Face face = font->Face;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(strike->PixelSize * 64)), 72, 72) == 0 &&
        FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
    {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        int w = int(bitmap.width), h = int(bitmap.rows);
        if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        {
            // One transparent pixel round each glyph keeps filtering from
            // picking up its neighbours.
            int cw = w + 2, ch = h + 2, x = 0, y = 0, pageIndex = -1;
            AtlasPage* page = Place(strike, cw, ch, x, y, pageIndex);
            if (page)
            {
                std::vector<uint8_t> coverage(size_t(cw) * size_t(ch), 0);
                int pitch = std::abs(bitmap.pitch);
                for (int row = 0; row < h; ++row)
                    std::memcpy(&coverage[size_t(row + 1) * cw + 1],
                                &bitmap.buffer[size_t(row) * pitch], size_t(w));
                render::UpdateCoverage(page->Texture, x, y, cw, ch, coverage.data());
                float side = float(page->Side);
                cached.Page = pageIndex;
                cached.Left = face->glyph->bitmap_left - 1;
                cached.Top = face->glyph->bitmap_top + 1;
                cached.Width = cw;
                cached.Height = ch;
                cached.U0 = float(x) / side;
                cached.V0 = float(y) / side;
                cached.U1 = float(x + cw) / side;
                cached.V1 = float(y + ch) / side;
            }
        }
    }
    return &strike->Glyphs.emplace(glyph, cached).first->second;
}

// [SECTION] Loading
namespace
{
// A font description larger than kMaxFileBytes is refused, not cut.
bool ReadFile(const std::string& path, std::string& out)
{
    return files::ReadWholeFile(path.c_str(), out, kMaxFileBytes);
}

// A font's files as read from disk: its description parsed, its face's bytes.
struct FontFiles : preload::Result
{
    ZfiDescription Zfi;
    std::string FacePath;
    std::string FaceFile; // read whole only for a face with a code table
};

std::string FontPath(const char* fileName)
{
    std::string path(fileName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string PreloadKey(const std::string& path)
{
    return "font:" + path;
}

// Reads what Load needs from disk, on either thread; null when a file is
// missing or not a font description.
std::unique_ptr<FontFiles> ReadFontFiles(const std::string& path)
{
    std::string source;
    auto read = std::make_unique<FontFiles>();
    if (!ReadFile(path, source) || !ParseZfi(source, read->Zfi))
        return nullptr;
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string ttf = read->Zfi.TrueType;
    std::replace(ttf.begin(), ttf.end(), '\\', '/');
    if (ttf[0] != '/')
        ttf = folder + ttf;
    read->FacePath = ttf;
    // Through the non-blocking reader: a FIFO in the face's place must not
    // stop the program. Only HarfBuzz needs the face's bytes whole.
    if (!read->Zfi.Table.Empty() &&
        !files::ReadWholeFile(ttf.c_str(), read->FaceFile, kMaxFaceBytes))
        return nullptr;
    return read;
}

std::unique_ptr<zglTFont> Load(const char* fileName)
{
    const std::string path = FontPath(fileName);
    std::unique_ptr<FontFiles> read;
    if (!preload::Take(PreloadKey(path), &read))
        read = ReadFontFiles(path);
    if (!read)
        return nullptr;
    ZfiDescription& zfi = read->Zfi;
    if (!g_fonts.Library && FT_Init_FreeType(&g_fonts.Library) != 0)
    {
        g_fonts.Library = nullptr;
        return nullptr;
    }
    auto font = std::make_unique<zglTFont>();
    font->Serial = NewSerial();
    if (zfi.Table.Empty())
    {
        if (!OpenStreamedFace(g_fonts.Library, font.get(), read->FacePath, kMaxFaceBytes))
            return nullptr;
    }
    else
    {
        font->FaceFile = std::move(read->FaceFile);
        if (FT_New_Memory_Face(g_fonts.Library,
                               reinterpret_cast<const FT_Byte*>(font->FaceFile.data()),
                               FT_Long(font->FaceFile.size()), 0, &font->Face) != 0)
        {
            font->Face = nullptr;
            return nullptr;
        }
    }
    FT_Face face = font->Face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    float em = float(face->units_per_EM);
    font->Size = zfi.Size;
    font->Ascent = zfi.HasAscent ? zfi.Ascent : float(face->ascender) / em;
    font->Descent = zfi.HasDescent ? zfi.Descent : float(-face->descender) / em;
    font->LineGap = zfi.LineGap;
    font->Table = std::move(zfi.Table);
    if (!font->Table.Empty())
    {
        // HarfBuzz reads the same bytes as FreeType (the file is read once,
        // through the regular-file check) but keeps its own face, so that its
        // positions do not depend on the size FreeType was last set to. The
        // bytes outlive the shaper: it is destroyed first, with the font.
        hb_blob_t* blob =
            hb_blob_create_or_fail(font->FaceFile.data(), unsigned(font->FaceFile.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        if (!blob)
            return nullptr;
        hb_face_t* hbFace = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        font->Shaper = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        const int upem = int(hb_face_get_upem(hb_font_get_face(font->Shaper)));
        hb_font_set_scale(font->Shaper, upem, upem);
    }
    return font;
}
} // namespace

int64_t GlyphLookups()
{
    return g_glyphLookups;
}

uint64_t NewSerial()
{
    return ++g_lastSerial;
}

bool IsLive(const zglTFont* font)
{
    return g_fontHandles.Find(font) != nullptr;
}

void Shutdown()
{
    ShutdownLayout();
    ShutdownLines();
    g_fontHandles.Clear();
    ShutdownShaping();
    if (g_fonts.Library)
        FT_Done_FreeType(g_fonts.Library);
    g_fonts = {};
}
} // namespace text

zglTFont::~zglTFont()
{
    Strikes.clear();
    if (Shaper)
        hb_font_destroy(Shaper);
    if (Face)
        FT_Done_Face(Face);
}

void font_Preload(const char* fileName)
{
    core::UseComposeCache(); // while the worker's thread does not run yet
    if (!fileName || !*fileName)
        return;
    const std::string path = text::FontPath(fileName);
    preload::Start<text::FontFiles>(text::PreloadKey(path),
                                    [path] { return text::ReadFontFiles(path); });
}

zglPFont font_LoadFromFile(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    std::unique_ptr<zglTFont> font = text::Load(fileName);
    if (!font)
        return nullptr;
    return text::g_fontHandles.Add(std::move(font));
}
