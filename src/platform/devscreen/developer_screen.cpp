/*
 * Runs a Dear ImGui frame in each late frame and copies its triangles into the overlay.
 * `onLateFrame` feeds in the input, calls `draw` and finishes with `Render`; `drawOverlay` reads
 * the result, which ImGui keeps until its next frame. Each screen has a context of its own, made
 * on its first late frame, and has to make it current before using ImGui.
 */
#include "devscreen/developer_screen.h"

#include "core/picture.h"
#include "input/input.h"

#include <cstring>
#include <imgui.h>

namespace toehold {

namespace {
constexpr int overEverything = 1000;
}

DeveloperScreen::DeveloperScreen() : OverlaySource(overEverything) {}

void DeveloperScreen::Release::operator()(ImGuiContext* context) const { ImGui::DestroyContext(context); }

void DeveloperScreen::open() {
    context_.reset(ImGui::CreateContext());
    ImGui::SetCurrentContext(context_.get());
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui doesn't save its window layout to disk.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    font_ = std::make_shared<Picture>(width, height);
    // The pixels belong to ImGui's font atlas, so the picture takes a copy. This relies on
    // `Picture::Pixel` being four bytes in the order red, green, blue, alpha.
    std::memcpy(static_cast<void*>(font_->pixels.data()), pixels, font_->pixels.size() * sizeof(Picture::Pixel));
}

void DeveloperScreen::onLateFrame() {
    if (!context_) open();
    ImGui::SetCurrentContext(context_.get());
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 screen = input().screenSize;
    const std::vector<Touch>& touches = input().touches();
    const Vec2 pointer = touches.empty() ? input().mousePosition() : touches.front().position;
    io.DisplaySize = {screen.x, screen.y};
    // ImGui insists that time moves forward between frames, so a step of zero is raised a little.
    io.DeltaTime = std::max(world().clock().realDelta, 1e-4f);
    // ImGui counts downwards from the top: on a screen 720 high, a pointer at 700 becomes 20.
    io.MousePos = {pointer.x, screen.y - pointer.y};
    // A touch that has ended still gives its position, so the button is released where the finger
    // was lifted.
    io.MouseDown[0] = !touches.empty() && touches.front().stage != Touch::Stage::Ended;
    io.MouseWheel = input().wheel();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
}

void DeveloperScreen::drawOverlay(Overlay& overlay) {
    // A disabled screen still holds its last frame's triangles, which must not be drawn.
    if (!isRunning() || !context_) return;
    ImGui::SetCurrentContext(context_.get());
    const ImDrawData& data = *ImGui::GetDrawData();
    DrawList& list = overlay.screen;
    for (const ImDrawList* window : std::span(data.CmdLists, static_cast<std::size_t>(data.CmdListsCount))) {
        // Each ImGui window numbers its vertices from 0. If the list already holds 100, index 3
        // becomes 103.
        const auto firstVertex = static_cast<std::uint32_t>(list.vertices.size());
        const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
        for (const ImDrawVert& vertex : window->VtxBuffer)
            list.vertices.push_back({{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, vertex.col});
        for (const ImDrawIdx index : window->IdxBuffer) list.indices.push_back(firstVertex + index);
        for (const ImDrawCmd& run : window->CmdBuffer)
            list.batches.push_back({font_,
                                    {run.ClipRect.x, run.ClipRect.y, run.ClipRect.z, run.ClipRect.w},
                                    firstIndex + run.IdxOffset,
                                    run.ElemCount});
    }
}

} // namespace toehold
