// Engine library, internal: what the loop, the shapes and the textures ask of
// the renderer beyond render.h. The renderer owns the SDL renderer, the
// frame's command list, the logical screen and the current camera.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/render.h"
#include "zgl_types.h"

namespace render
{
// True when the renderer will draw on a GPU (a render node exists, or
// SDL_RENDER_DRIVER names an accelerated driver): the window is then made
// for OpenGL from the start, which spares SDL re-creating it.
bool WantsGpu();
// Creates the renderer for the window (software or GPU, see render.cpp).
// False on failure; the library then draws nothing.
bool Open(SDL_Window* window);
// The window's drawable size changed or its contents were lost (expose):
// the next frame is drawn even if its commands equal the last frame's.
void WindowChanged();

// A quad as PushQuad put it in the frame: in window pixels, coloured.
struct PlacedQuad
{
    Texture* Tex;
    bool Blend;
    SDL_Vertex Corners[4];
};
// Appends a quad as an earlier PushQuad placed it.
void PushPlaced(const PlacedQuad& quad);
// Appends quads as earlier PushQuads placed them, in order (a text drawn
// again as the last frame drew it).
void PushPlaced(const PlacedQuad* quads, size_t count);

// Everything PushQuad places a quad by besides its own corners: the
// renderer, the camera's values, the logical screen's mapping, blending.
// Under equal placements equal calls push equal quads.
struct Placement
{
    bool Open = false, Blend = false, Camera = false;
    float CameraX = 0, CameraY = 0, ZoomX = 0, ZoomY = 0, Angle = 0;
    float Scale = 0, OffsetX = 0, OffsetY = 0, LogicalWidth = 0, LogicalHeight = 0;
    int ViewX = 0, ViewY = 0, ViewWidth = 0, ViewHeight = 0;
    bool operator==(const Placement&) const = default;
};
Placement CurrentPlacement();
// The number of the frame list being built (each ended frame counts, drawn
// or not; Texture::LastSeen holds such numbers).
int64_t FrameListNumber();

// Logical screen: with correct set, (width, height) is scaled uniformly to
// the window and centred, black bars outside; otherwise logical pixels are
// window pixels.
void SetLogicalScreen(int width, int height, bool correct);
// The camera record is read at every push; null = the plain screen.
void SetCamera(const zglTCamera2D* camera);
// Alpha blending of the quads pushed from now on (default on).
void SetBlend(bool blend);

// Rasterizes the commands pushed since the last frame and presents them,
// unless they equal the last frame's (then the screen is left as it is).
// Returns true when it presented.
bool EndFrame();

// Window pixels to logical pixels (camera not applied), rounded down.
void WindowToLogical(int windowX, int windowY, int* logicalX, int* logicalY);

// A picture from a PNG or JPEG file, with the texels of colour key
// (0xRRGGBB, or TEX_NO_COLORKEY for none) made transparent; null when the
// file cannot be read. The software renderer may let go of its pixels while
// it draws the picture from a copy at its drawn size, and reads the file
// again when they are needed.
Texture* LoadPicture(const char* file, uint32_t colorKey);
// Starts reading the file on the worker, keyed; LoadPicture then takes it.
void PreloadPicture(const char* file, uint32_t colorKey);

// Bytes of pixel memory held by every live texture.
int64_t TextureBytes();

// Reads back the last frame drawn, in window pixels, as RGBA8 rows.
bool ReadPixels(int x, int y, int width, int height, uint8_t* rgba);
// Tests only: whether opaque pictures are drawn from copies at their drawn
// size in the software renderer (on by default).
void SetPrescale(bool on);
// Tests only: off leaves every quad to SDL's own pixel code, the reference
// that the renderer's pixel loops must look the same as (on by default).
void SetOwnBlits(bool on);
// Tests only: off tints every glyph as it is drawn, none ahead.
void SetTintedAhead(bool on);
// Tests only: off draws every frame whole, changed or not (on by default).
void SetDamageTracking(bool on);
// The window rectangles the last frame updated; empty when it was skipped.
const std::vector<SDL_Rect>& PresentedRects();
} // namespace render

namespace textures
{
// The renderer's texture behind a handle; null for a null, freed or foreign handle.
render::Texture* Get(zglPTexture texture);
} // namespace textures
