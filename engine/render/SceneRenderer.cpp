/*
 * Draws the scenes of a frame with OpenGL ES 3 and, through the same mesh pass, single objects
 * into images. Render picks a camera; DrawScene then collects instances into a batcher, uploads
 * them, draws the shadow map, background, meshes, particles and labels, and stretches the result
 * to the window before the overlay goes on top. Initialize must succeed first, with a GL context
 * current. Both paths share the GPU caches and the frame counter in Impl, while images have their
 * own batcher, target and statistics.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/DriverAllocations.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderResolution.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/LabelPass.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/OverlayPass.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/VertexArray.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sf {
namespace {

// GPU copies unused this many frames are freed.
constexpr std::uint64_t kEvictAfterFrames = 600;

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Sweeps twice: first for a camera with the main camera tag, then for any camera, so a tagged one
// in the last scene beats an untagged one in the first.
Camera* FindCamera(std::span<Scene* const> scenes) {
    for (bool tagged : {true, false})
        for (Scene* scene : scenes)
            if (const RenderRegistry* registry = scene ? scene->FindSystem<RenderRegistry>() : nullptr)
                for (Camera* c : registry->cameraList())
                    if (!tagged || c->CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}

// Only one light is used per frame. The registry moves its last item into a gap, so disabling the
// first light can bring the last one forward, not the second.
DirectionalLight* FindLight(std::span<Scene* const> scenes) {
    for (Scene* scene : scenes)
        if (const RenderRegistry* registry = scene ? scene->FindSystem<RenderRegistry>() : nullptr)
            if (!registry->lightList().empty()) return registry->lightList().front();
    return nullptr;
}

// Beyond the fog's end a surface is the fog's colour alone; where the background is that colour
// too, such a surface cannot be seen and need not be drawn.
float FoggedReach(const Camera& camera, const RenderSettings& settings) {
    const Color& fog = settings.fogColor;
    const Color& clear = camera.backgroundColor;
    // Only an exact match will do: against a gradient or a slightly different colour, fully fogged
    // shapes still show as silhouettes.
    const bool hidden = settings.fog && camera.background == CameraBackground::SolidColor &&
                        fog.r == clear.r && fog.g == clear.g && fog.b == clear.b;
    return hidden ? settings.fogEndDistance : std::numeric_limits<float>::infinity();
}

// Leaves the window's framebuffer bound. If the query fails, `bits` stays 0 and the window counts
// as having no depth, which sends the scene through the offscreen target.
bool WindowHasDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits);
    glGetError(); // a window without a depth buffer may report the query as an error
    return bits >= 16;
}

} // namespace

// Members are built in the order declared, so the two caches must stay above the passes
// constructed from them. The vectors are scratch lists, kept here to reuse their storage from
// frame to frame.
struct SceneRenderer::Impl {
    GpuMeshCache meshes;
    GpuTextureCache textures;
    MeshPass meshPass{meshes, textures};
    ParticlePass particlePass{textures};
    LabelPass labelPass;
    OverlayPass overlayPass{textures};
    GlProgram gradient;
    GLint gradientBottom = -1, gradientTop = -1, gradientBasis = -1, gradientTopElevation = -1;
    VertexArray emptyVertexArray; // the gradient draws a triangle from its vertex ids alone
    ShadowMap shadowMap;
    RenderTarget sceneTarget;
    RenderTarget iconTarget;
    DrawBatcher batcher;
    DrawBatcher iconBatcher;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TextLabel3D*> labels;
    std::vector<Renderer*> iconRenderers;
    std::vector<Scene*> managerScenes;
    FrameStats frameStats;
    // Not owned; while it is null no labels are drawn.
    Font* font = nullptr;
    std::uint64_t frame = 0;
    // Goes up for every view made, images included, so two views within one frame still differ.
    std::uint64_t viewSerial = 0;
    int windowWidth = 0, windowHeight = 0;
    bool initialized = false;
    bool windowDepth = false;
    bool reportedNotInitialized = false;

    bool Initialize();
    void DrawScene(std::span<Scene* const> scenes, Camera& camera, int width, int height);
    FrameView MakeView(std::span<Scene* const> scenes, const Camera& camera, DirectionalLight* light);
    [[nodiscard]] static ShadowFit FitShadow(const Camera& camera, const DirectionalLight& light);
    bool DrawShadows(const ShadowFit& fit, const DirectionalLight& light, FrameView& view);
    void PrepareForQuality(const QualityLevel& quality);
    void ClearBackground(const Camera& camera);
    void CollectEffects(std::span<Scene* const> scenes);
    static void SetSceneState();
};

// Stops at the first program that fails, so uniform locations are looked up only once the gradient
// has been built.
bool SceneRenderer::Impl::Initialize() {
    const bool built = meshPass.Initialize() && particlePass.Initialize() && labelPass.Initialize() &&
                       overlayPass.Initialize() &&
                       gradient.Build("gradient", shaders::kGradientVertex, shaders::kGradientFragment);
    if (!built) return false;
    gradientBottom = gradient.Uniform("uBottom");
    gradientTop = gradient.Uniform("uTop");
    gradientBasis = gradient.Uniform("uRayBasis");
    gradientTopElevation = gradient.Uniform("uTopElevation");
    emptyVertexArray.Create();
    VertexArray::Unbind();
    windowDepth = WindowHasDepth();
    return true;
}

// Has to run after the shadow pass and ClearBackground: both can leave culling off, and the
// gradient leaves the depth test off too.
void SceneRenderer::Impl::SetSceneState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Our view mirrors z (x right, z into the screen), so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// The first scene supplies ambient light and fog for all of them, so `scenes` must not be empty.
// With a null light the view's light fields keep their defaults.
FrameView SceneRenderer::Impl::MakeView(std::span<Scene* const> scenes, const Camera& camera,
                                        DirectionalLight* light) {
    FrameView view;
    view.serial = ++viewSerial;
    view.viewProjection = camera.viewProjectionMatrix();
    const Transform& t = camera.transform();
    const Quat rotation = t.rotation();
    view.cameraPosition = t.position();
    view.cameraRight = rotation * Vec3s::right;
    view.cameraUp = rotation * Vec3s::up;
    if (light) {
        view.lightTowards = -light->direction();
        view.lightColor = Rgb(light->color) * std::max(light->intensity, 0.0f);
    }
    const RenderSettings& settings = scenes.front()->System<RenderSettings>();
    view.ambient = Rgb(settings.ambientLight);
    view.fogColor = Rgb(settings.fogColor);
    // The view carries the inverse of this range, 1 / 120 for a fog from 30 to 150. The floor
    // keeps the division finite when the end does not lie beyond the start.
    const float range = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    view.fog = Vec3(settings.fogStartDistance, 1.0f / range, settings.fog ? 1.0f : 0.0f);
    return view;
}

ShadowFit SceneRenderer::Impl::FitShadow(const Camera& camera, const DirectionalLight& light) {
    const QualityLevel& quality = QualitySettings::current();
    const Transform& t = camera.transform();
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the volume being fitted.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // A camera that sees less far than the quality's shadow distance wastes no texels beyond its
    // far plane: 60 with a far plane at 25 gives 25.
    const float distance = std::min(quality.shadowDistance, camera.farClipPlane);
    return ShadowMap::Fit(cameraToWorld, camera.fieldOfView, camera.aspect(), camera.nearClipPlane, distance,
                          light.direction(), quality.shadowMapSize);
}

// Expects the batcher to be uploaded already. The view's shadow fields are filled in only after
// the map is drawn; when the map cannot be made they keep their defaults and the frame goes on.
// The caller must bind its own target and restore culling afterwards.
bool SceneRenderer::Impl::DrawShadows(const ShadowFit& fit, const DirectionalLight& light, FrameView& view) {
    const QualityLevel& quality = QualitySettings::current();
    if (!shadowMap.Prepare(quality.shadowMapSize)) return false;
    shadowMap.BindForDrawing();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Needed before the clear, since glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides cast, so thin and open shapes leave shadows; the offset keeps surfaces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value grows with a surface's slope as seen from the light, the second is a
    // constant step, so grazing surfaces are pushed back further than facing ones.
    glPolygonOffset(2.0f, 4.0f);
    meshPass.DrawShadowCasters(batcher, fit.lightViewProjection, frame, frameStats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    view.shadows = true;
    view.softShadows = quality.softShadows;
    view.shadowStrength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    view.shadowMatrix = fit.shadowMatrix;
    view.shadowTexture = shadowMap.texture();
    view.shadowTexel = 1.0f / static_cast<float>(shadowMap.size());
    return true;
}

// The shadow map and the shadowed program of the quality in use, made by the first frame drawn
// (a loading screen, with no light) rather than by the first frame with shadows.
void SceneRenderer::Impl::PrepareForQuality(const QualityLevel& quality) {
    // The map's size tells whether this level is ready. Medium and High share both size and soft
    // shadows, so going from one to the other needs no new map or program.
    if (!quality.shadows || shadowMap.size() == quality.shadowMapSize) return;
    (void)shadowMap.Prepare(quality.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    meshPass.PrepareShadowed(quality.softShadows);
}

// Depth writes must be on for the clear to reach the depth buffer. The gradient is then drawn with
// the depth test off, which also stops it writing depth, so the cleared depth survives for the
// meshes.
void SceneRenderer::Impl::ClearBackground(const Camera& camera) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.background != CameraBackground::Gradient) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    gradient.Use();
    glUniform4f(gradientBottom, c.r, c.g, c.b, 1.0f);
    const Color& top = camera.backgroundTopColor;
    glUniform4f(gradientTop, top.r, top.g, top.b, 1.0f);
    const Quat rotation = camera.transform().rotation();
    // Half the view's height at distance 1, about 0.577 for a field of 60 degrees. The clamp stays
    // short of 180 degrees, where the tangent grows without bound.
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)));
    // The columns are the camera's right, up and forward, scaled so that basis * (x, y, 1) is the
    // world-space ray through screen point (x, y), both running from -1 to 1.
    const glm::mat3 basis(rotation * Vec3(tanHalf * camera.aspect(), 0, 0), rotation * Vec3(0, tanHalf, 0),
                          rotation * Vec3s::forward);
    glUniformMatrix3fv(gradientBasis, 1, GL_FALSE, &basis[0][0]);
    // The highest point of the top edge (a rolled camera's corner), so the top colour is reached on screen.
    float topElevation = 0.0f;
    // The y of a unit ray is the sine of its elevation. A level camera with a 60 degree field gets
    // 0.5 from the middle of the edge and less from the corners; with roll, a corner can be the
    // highest.
    for (float x : {-1.0f, 0.0f, 1.0f})
        topElevation = std::max(topElevation, glm::normalize(basis * Vec3(x, 1, 1)).y);
    // The floor keeps the value positive when the camera looks down so far that even its top edge
    // lies below the horizon.
    glUniform1f(gradientTopElevation, std::max(topElevation, 0.02f));
    emptyVertexArray.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    VertexArray::Unbind();
    ++frameStats.drawCalls;
    ++frameStats.triangles;
}

// Joins the lists of all scenes, so each effect pass runs once per frame over everything.
void SceneRenderer::Impl::CollectEffects(std::span<Scene* const> scenes) {
    particleSystems.clear();
    labels.clear();
    for (Scene* scene : scenes)
        if (const RenderRegistry* registry = scene->FindSystem<RenderRegistry>()) {
            const auto& systems = registry->particleSystemList();
            particleSystems.insert(particleSystems.end(), systems.begin(), systems.end());
            const auto& sceneLabels = registry->labelList();
            labels.insert(labels.end(), sceneLabels.begin(), sceneLabels.end());
        }
}

// `width` and `height` are the window's, while the size drawn at comes from RenderResolution. That
// falls back on the camera's screen size, which must therefore be set before this runs.
void SceneRenderer::Impl::DrawScene(std::span<Scene* const> scenes, Camera& camera, int width, int height) {
    const QualityLevel& quality = QualitySettings::current();
    const int renderWidth = RenderResolution::width(), renderHeight = RenderResolution::height();
    DirectionalLight* light = FindLight(scenes);
    FrameView view = MakeView(scenes, camera, light);

    const bool shadows = quality.shadows && light && light->shadows && light->shadowStrength > 0.0f;
    const ShadowFit fit = shadows ? FitShadow(camera, *light) : ShadowFit{};
    const Frustum frustum(view.viewProjection);
    const Frustum casters(fit.lightViewProjection);
    // Casters get a frustum of their own, because a mesh outside the camera's view can still throw
    // a shadow into it. Both frustums are passed by address, so they live here until collecting is
    // over.
    batcher.Begin(&frustum, view.cameraPosition, shadows ? &casters : nullptr,
                  FoggedReach(camera, scenes.front()->System<RenderSettings>()));
    for (Scene* scene : scenes)
        if (const RenderRegistry* registry = scene->FindSystem<RenderRegistry>())
            for (const Renderer* r : registry->rendererList())
                r->CollectDraws(batcher);
    batcher.End();
    // One upload serves both the shadow pass and the visible meshes, so it comes before either.
    meshPass.Upload(batcher);
    if (shadows) DrawShadows(fit, *light, view);

    // Drawing straight to the window saves a copy, but only where size, sample count and depth all
    // suit. A 540 x 960 window at Medium with no resolution set qualifies if it has depth; a scale
    // of 0.5 or the High level does not.
    const bool direct =
        renderWidth == width && renderHeight == height && quality.msaaSamples <= 1 && windowDepth;
    // If the target cannot be made, the scene is drawn to the window at its full size instead, and
    // the sizes in the statistics say so.
    const bool offscreen = !direct && sceneTarget.Prepare(renderWidth, renderHeight, quality.msaaSamples);
    if (offscreen) {
        sceneTarget.BindForDrawing();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    ClearBackground(camera);
    SetSceneState();
    // Opaque meshes go first: they fill the depth buffer, and what is blended later mixes with
    // colours already in place.
    meshPass.DrawOpaque(batcher, view, frame, frameStats);
    meshPass.DrawBlended(batcher, view, frame, frameStats);
    CollectEffects(scenes);
    particlePass.Draw(particleSystems, view, frame, frameStats);
    if (font && !labels.empty())
        labelPass.Draw(labels, *font, view, camera.transform().rotation(), frameStats);
    // Framebuffer 0 is the window. The stretch happens before the overlay is drawn, which is why
    // the overlay keeps the window's sharpness.
    if (offscreen) sceneTarget.CopyTo(0, width, height);

    frameStats.meshInstances = batcher.instanceCount();
    frameStats.culledInstances = batcher.culledCount();
    frameStats.renderWidth = offscreen ? renderWidth : width;
    frameStats.renderHeight = offscreen ? renderHeight : height;
}

namespace {
SceneRenderer* mainRenderer = nullptr;
}

SceneRenderer::SceneRenderer() : impl(std::make_unique<Impl>()) {}
// Forgets the global only when it points here, so destroying another renderer leaves the main one
// in place.
SceneRenderer::~SceneRenderer() {
    if (mainRenderer == this) mainRenderer = nullptr;
}

// glGetString returns null when no context is current; the name is then empty.
std::string SceneRenderer::graphicsDeviceName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

SceneRenderer* SceneRenderer::main() noexcept { return mainRenderer; }
void SceneRenderer::SetMain(SceneRenderer* renderer) noexcept { mainRenderer = renderer; }

// Does nothing after a success, but tries again, and logs again, after a failure.
bool SceneRenderer::Initialize() {
    if (impl->initialized) return true;
    impl->initialized = impl->Initialize();
    if (!impl->initialized) Log::Error("Renderer: the GL programs do not build; nothing will be drawn");
    return impl->initialized;
}

bool SceneRenderer::isInitialized() const noexcept {
    return impl->initialized;
}

void SceneRenderer::SetFont(Font* font) noexcept {
    impl->font = font;
}

const FrameStats& SceneRenderer::stats() const noexcept {
    return impl->frameStats;
}

// The active scene goes first, so its ambient light and fog are used and its camera is preferred
// among equals. Without one, the persistent scene takes that place.
void SceneRenderer::Render(int windowWidth, int windowHeight, const DrawList2D* overlay) {
    auto& scenes = impl->managerScenes;
    scenes.clear();
    if (Scene* active = SceneManager::activeScene()) scenes.push_back(active);
    scenes.push_back(&SceneManager::persistentScene());
    Render(scenes, windowWidth, windowHeight, overlay);
}

void SceneRenderer::Render(std::span<Scene* const> scenes, int windowWidth, int windowHeight,
                           const DrawList2D* overlay) {
    Impl& s = *impl;
    if (!s.initialized) {
        if (!s.reportedNotInitialized) Log::Error("Renderer: Render called before a successful Initialize");
        // Remembered so that a caller looping over frames gets the error once.
        s.reportedNotInitialized = true;
        return;
    }
    // A window without area, as when minimised, skips the whole frame; the counter and the last
    // statistics stay as they were.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    ++s.frame;
    s.frameStats = {};
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    // Comes before any drawing, since RenderResolution derives its size from it.
    Camera::SetScreenSize(windowWidth, windowHeight);
    s.PrepareForQuality(QualitySettings::current());

    // The first entry must be a real scene because DrawScene reads its RenderSettings. With none,
    // or with no camera, the window is cleared to black and still gets its overlay.
    Camera* camera = scenes.empty() || !scenes.front() ? nullptr : FindCamera(scenes);
    if (camera) {
        s.DrawScene(scenes, *camera, windowWidth, windowHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (overlay) s.overlayPass.Draw(*overlay, windowWidth, windowHeight, s.frame, s.frameStats);
    // Runs on every 600th frame only, so a copy can outlast its limit: last used in frame 601, it
    // is 599 frames old at 1200 and goes at 1800.
    if (s.frame % kEvictAfterFrames == 0) {
        s.meshes.EvictUnused(s.frame, kEvictAfterFrames);
        s.textures.EvictUnused(s.frame, kEvictAfterFrames);
    }
}

// Places a camera of its own around the enabled renderers under `root` and reads no scene's light,
// ambient or fog. Every failure returns before `out` is touched. The window's framebuffer is bound
// again after a success.
bool SceneRenderer::RenderToImage(GameObject& root, const IconShotDef& def, Image& out) {
    Impl& s = *impl;
    if (!s.initialized || def.width <= 0 || def.height <= 0) return false;
    // Icons are made during play, outside the frame's draw: the driver's first-use state for
    // their framebuffer is as much its own as the window's.
    const DriverAllocations driver;
    s.iconRenderers.clear();
    root.GetComponentsInChildren(s.iconRenderers);
    Bounds bounds;
    bool any = false;
    for (const Renderer* r : s.iconRenderers) {
        if (!r->enabled()) continue;
        const Bounds b = r->worldBounds();
        // The first box is taken as it is, since growing the default one could draw the origin
        // into the picture.
        if (any)
            bounds.Encapsulate(b);
        else
            bounds = b;
        any = true;
    }
    if (!any) return false;

    // A zero vector cannot be normalised without giving NaN, so a direction that short is replaced
    // by forward.
    const Vec3 direction = glm::dot(def.viewDirection, def.viewDirection) > 1e-12f
                               ? glm::normalize(def.viewDirection)
                               : Vec3s::forward;
    const float aspect = static_cast<float>(def.width) / static_cast<float>(def.height);
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(def.fieldOfView, 1.0f, 170.0f)));
    // The narrower of the two half angles, so the object fits both ways: at an aspect of 2 the
    // vertical one decides, at 0.5 the horizontal one, with half the tangent.
    const float narrowestHalf = std::atan(tanHalf * std::min(1.0f, aspect));
    const float radius = std::max(glm::length(bounds.extents()), 1e-3f);
    // A ball touches the sides of the view cone when its centre is radius / sin(half angle) away:
    // radius 1 at 30 degrees gives 2, and a padding of 0.1 makes it 2.2. The size is taken as a
    // ball so that the distance is the same from every direction.
    const float distance = radius / std::sin(narrowestHalf) * (1.0f + std::max(def.padding, 0.0f));
    const Vec3 eye = bounds.center() - direction * distance;
    // Looking almost straight up or down, the up vector nearly lines up with the direction and
    // cannot settle the roll, so forward stands in.
    const Quat rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? Vec3s::forward : Vec3s::up);

    FrameView view;
    view.serial = ++s.viewSerial;
    // The depth range holds the ball with half a radius to spare at each end: 0.5 to 3.5 for
    // radius 1 at distance 2.
    view.viewProjection =
        Camera::ProjectionFor(def.fieldOfView, aspect, std::max(distance - 1.5f * radius, 0.01f),
                              distance + 1.5f * radius) *
        Camera::ViewMatrixFor(eye, rotation);
    view.cameraPosition = eye;
    view.lightTowards = -glm::normalize(def.lightDirection);
    view.lightColor = Rgb(def.lightColor);
    view.ambient = Rgb(def.ambient);

    s.iconBatcher.Begin(nullptr, eye);
    for (const Renderer* r : s.iconRenderers)
        if (r->enabled()) r->CollectDraws(s.iconBatcher);
    s.iconBatcher.End();
    // Enabled renderers may still have added nothing; an empty picture counts as a failure.
    if (s.iconBatcher.instanceCount() == 0) return false;
    if (!s.iconTarget.Prepare(def.width, def.height, def.msaaSamples)) return false;

    // Counted apart, so images do not show up in the frame's statistics.
    FrameStats iconStats;
    s.meshPass.Upload(s.iconBatcher);
    s.iconTarget.BindForDrawing();
    glClearColor(def.background.r, def.background.g, def.background.b, def.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Impl::SetSceneState();
    s.meshPass.DrawOpaque(s.iconBatcher, view, s.frame, iconStats);
    s.meshPass.DrawBlended(s.iconBatcher, view, s.frame, iconStats);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are merged before the
    // pixels are fetched.
    s.iconTarget.Resolve();

    out.width = def.width;
    out.height = def.height;
    out.channels = 4;
    out.pixels.resize(static_cast<size_t>(def.width) * static_cast<size_t>(def.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.iconTarget.resolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t rowBytes = static_cast<size_t>(def.width) * 4;
    // GL rows run bottom up; read them straight into top-down order.
    for (int y = 0; y < def.height; ++y)
        glReadPixels(0, def.height - 1 - y, def.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     out.pixels.data() + y * rowBytes);
    ++out.version;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// The size is the one remembered from the last Render that had a valid window; before that this
// returns false.
bool SceneRenderer::CaptureWindow(Image& out) const {
    return impl->windowWidth > 0 && Screenshot::Capture(impl->windowWidth, impl->windowHeight, out);
}

} // namespace sf
