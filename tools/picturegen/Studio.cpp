#include "Studio.h"

#include "Camera.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr int kShadowBoxSamples = 3;    // per side of each softbox, for soft shadow edges
constexpr int kAmbientSamples = 16;
constexpr double kShadowStrength = 0.88;
constexpr double kReflectionFade = 2.2;  // cm above the floor at which the mirror image has faded to 1/e
constexpr double kBloomThreshold = 1.05;
constexpr double kBloomStrength = 0.22;
constexpr double kGlowOnFloor = 0.35;

double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toSrgb(double linear)
{
    const double c = clamp01(linear);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Bright parts roll off softly into white, as on film, instead of clipping.
double shoulder(double v)
{
    constexpr double knee = 0.82;
    if (v <= knee)
        return v;
    return knee + (1 - knee) * (1 - std::exp(-(v - knee) / (1 - knee)));
}

class Buffer {
public:
    Buffer(int w, int h) : width(w), height(h), data(std::size_t(w) * std::size_t(h)) {}
    Vec3& at(int x, int y) { return data[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Vec3& at(int x, int y) const { return data[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Vec3 sample(double x, double y) const
    {
        x = std::clamp(x, 0.0, width - 1.0);
        y = std::clamp(y, 0.0, height - 1.0);
        const int x0 = int(x), y0 = int(y);
        const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
        const double fx = x - x0, fy = y - y0;
        return mix(mix(at(x0, y0), at(x1, y0), fx), mix(at(x0, y1), at(x1, y1), fx), fy);
    }
    int width, height;
    std::vector<Vec3> data;
};

void boxBlur(Buffer& buffer, int radius)
{
    if (radius <= 0)
        return;
    Buffer tmp(buffer.width, buffer.height);
    const double norm = 1.0 / (2 * radius + 1);
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            Vec3 sum;
            for (int k = -radius; k <= radius; ++k)
                sum += buffer.at(std::clamp(x + k, 0, buffer.width - 1), y);
            tmp.at(x, y) = sum * norm;
        }
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            Vec3 sum;
            for (int k = -radius; k <= radius; ++k)
                sum += tmp.at(x, std::clamp(y + k, 0, buffer.height - 1));
            buffer.at(x, y) = sum * norm;
        }
}

// A light studio sweep: brighter where the lights fall, darker toward the
// top and the corners.
Buffer backdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sweep(0, 0, 0, height);
    sweep.setColorAt(0.0, QColor(0xa9, 0xb0, 0xb9));
    sweep.setColorAt(0.45, QColor(0xdc, 0xdf, 0xe3));
    sweep.setColorAt(0.75, QColor(0xea, 0xeb, 0xed));
    sweep.setColorAt(1.0, QColor(0xe2, 0xe3, 0xe5));
    painter.fillRect(image.rect(), sweep);
    QRadialGradient pool(width * 0.46, height * 0.62, width * 0.55);
    pool.setColorAt(0.0, QColor(255, 255, 255, 120));
    pool.setColorAt(0.6, QColor(255, 255, 255, 35));
    pool.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), pool);
    QRadialGradient vignette(width * 0.5, height * 0.52, width * 0.72);
    vignette.setColorAt(0.55, QColor(30, 36, 46, 0));
    vignette.setColorAt(1.0, QColor(30, 36, 46, 92));
    painter.fillRect(image.rect(), vignette);
    painter.end();

    Buffer buffer(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            buffer.at(x, y) = {toLinear(qRed(line[x])), toLinear(qGreen(line[x])), toLinear(qBlue(line[x]))};
    }
    return buffer;
}

Camera frame(const Scene& scene, const Framing& framing, int width, int height)
{
    std::vector<Vec3> points;
    for (const auto& shape : scene.shapes()) {
        const std::vector<Vec3> outline = shape->outline();
        points.insert(points.end(), outline.begin(), outline.end());
    }
    Vec3 centroid;
    for (const Vec3& p : points)
        centroid += p;
    centroid = centroid / double(std::max<std::size_t>(points.size(), 1));

    double size = 0;
    for (const Vec3& p : points)
        size = std::max(size, (p - centroid).length() * 2);
    const double distance = framing.distance * std::max(size, 1.0);
    const double e = framing.elevation * M_PI / 180;
    const Vec3 toEye(0, std::sin(e), std::cos(e));
    Vec3 target = centroid;
    double fov = 10;
    for (int iteration = 0; iteration < 6; ++iteration) {
        const Camera camera(target + toEye * distance, target, fov, width, height);
        double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
        for (const Vec3& p : points) {
            double px, py;
            if (!camera.project(p, px, py))
                continue;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        // Aim so that the samples' middle lands where the framing wants it.
        const double dx = (left + right) / 2 - width / 2.0;
        const double dy = (top + bottom) / 2 - height * framing.centerY;
        const Vec3 forward = (-toEye).normalized();
        const Vec3 rightDir = cross(forward, Vec3(0, 1, 0)).normalized();
        const Vec3 upDir = cross(rightDir, forward);
        const double perPixel = distance / camera.focal();
        target = target + rightDir * (dx * perPixel) - upDir * (dy * perPixel);
        const double scale = std::max((right - left) / (framing.fillWidth * width),
                                      (bottom - top) / (framing.fillHeight * height));
        const double half = std::tan(fov * M_PI / 360) * scale;
        fov = std::atan(half) * 360 / M_PI;
    }
    return Camera(target + toEye * distance, target, fov, width, height);
}

}

QImage Studio::photograph(Scene& scene, const Framing& framing, int width, int height)
{
    const Camera camera = frame(scene, framing, width, height);
    Buffer background = backdrop(width, height);
    for (Vec3& c : background.data)
        c *= framing.brightness;

    // Where on the floor anything can fall: around the samples' footprint.
    Vec3 footprint;
    double reach = 0;
    {
        std::vector<Vec3> points;
        for (const auto& shape : scene.shapes())
            for (const Vec3& p : shape->outline())
                points.push_back(p);
        for (const Vec3& p : points)
            footprint += Vec3(p.x, 0, p.z);
        footprint = footprint / double(std::max<std::size_t>(points.size(), 1));
        double tallest = 0;
        for (const Vec3& p : points) {
            reach = std::max(reach, std::hypot(p.x - footprint.x, p.z - footprint.z));
            tallest = std::max(tallest, p.y);
        }
        reach += tallest * 1.6 + 0.5;
        double size = 0;
        for (const Vec3& p : points)
            size = std::max(size, std::hypot(p.x - footprint.x, p.z - footprint.z));
        size = std::max(size, tallest);
        scene.setRoom(footprint + Vec3(0, tallest / 2, 0), framing.room * std::max(size, 0.5) * 2, std::max(size, 0.5));
        scene.prepareFloor();
    }

    // Shadows at half resolution: they are soft, and the rays are many.
    const int sw = (width + 1) / 2, sh = (height + 1) / 2;
    Buffer shadow(sw, sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const Ray ray = camera.ray(x * 2 + 1.0, y * 2 + 1.0);
            Vec3 light(1, 1, 1);
            if (ray.dir.y < 0) {
                const Vec3 p = ray.at(-ray.origin.y / ray.dir.y);
                if (std::hypot(p.x - footprint.x, p.z - footprint.z) < reach)
                    light = scene.lightOnFloor(p, kShadowBoxSamples, kAmbientSamples);
            }
            shadow.at(x, y) = light;
        }
    boxBlur(shadow, 1);

    // The floor: backdrop darkened by the shadows, with the samples' faint
    // mirror image.
    Buffer reflection(width, height);
    Buffer reflectionWeight(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Ray ray = camera.ray(x + 0.5, y + 0.5);
            if (ray.dir.y >= 0)
                continue;
            const Vec3 p = ray.at(-ray.origin.y / ray.dir.y);
            if (std::hypot(p.x - footprint.x, p.z - footprint.z) >= reach)
                continue;
            const Vec3 light = shadow.sample(x / 2.0 - 0.25, y / 2.0 - 0.25);
            Vec3& bg = background.at(x, y);
            bg = bg * (Vec3::all(1 - kShadowStrength) + light * kShadowStrength);
            const Vec3 mirrored(ray.dir.x, -ray.dir.y, ray.dir.z);
            const Scene::Sample s = scene.trace(Ray{p + Vec3(0, 1e-3, 0), mirrored});
            if (s.shape) {
                const double height = mirrored.y * s.distance;
                const double w = framing.floorGloss * std::exp(-height / kReflectionFade);
                const Vec3 r = s.radiance;
                reflection.at(x, y) = Vec3(std::min(r.x, 1.2), std::min(r.y, 1.2), std::min(r.z, 1.2)) * w;
                reflectionWeight.at(x, y) = (Vec3::all(1) - s.transmittance) * w;
            }
        }
    // Samples that glow light the floor around them.
    for (const auto& shape : scene.shapes()) {
        const Vec3 glow = shape->material() ? shape->material()->emission : Vec3();
        if (glow.maxComponent() <= 0)
            continue;
        const Vec3 c = shape->boundsCenter();
        const double r = shape->boundsRadius();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Ray ray = camera.ray(x + 0.5, y + 0.5);
                if (ray.dir.y >= 0)
                    continue;
                const Vec3 p = ray.at(-ray.origin.y / ray.dir.y);
                const double d2 = (p - c).length() * (p - c).length();
                background.at(x, y) += glow * (kGlowOnFloor * std::pow(r * r / (r * r + d2), 1.5));
            }
    }
    boxBlur(reflection, 1);
    boxBlur(reflectionWeight, 1);
    for (std::size_t i = 0; i < background.data.size(); ++i)
        background.data[i] = background.data[i] * (Vec3::all(1) - reflectionWeight.data[i]) + reflection.data[i];

    // The samples, with four rays a pixel and sixteen where an edge or a
    // glint runs through it.
    Buffer result = background;
    double left = width, right = 0, top = height, bottom = 0;
    for (const auto& shape : scene.shapes()) {
        double px, py;
        const Vec3 c = shape->boundsCenter();
        if (!camera.project(c, px, py))
            continue;
        const double r = shape->boundsRadius() * camera.focal() / (c - camera.eye()).length() * 1.15 + 2;
        left = std::min(left, px - r);
        right = std::max(right, px + r);
        top = std::min(top, py - r);
        bottom = std::max(bottom, py + r);
    }
    const int x0 = std::max(0, int(left)), x1 = std::min(width, int(right) + 1);
    const int y0 = std::max(0, int(top)), y1 = std::min(height, int(bottom) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec3 radiance, kept;
            const Shape* first = nullptr;
            int firstFace = -1;
            bool varied = false;
            double lo = std::numeric_limits<double>::max(), hi = -lo;
            constexpr double kGrid[4][2] = {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};
            for (int i = 0; i < 4; ++i) {
                const Scene::Sample s = scene.trace(camera.ray(x + kGrid[i][0], y + kGrid[i][1]));
                radiance += s.radiance;
                kept += s.transmittance;
                if (i == 0) {
                    first = s.shape;
                    firstFace = s.face;
                } else if (s.shape != first || s.face != firstFace) {
                    varied = true;
                }
                const double l = s.radiance.luminance();
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            int count = 4;
            if (varied || hi - lo > 0.08) {
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) {
                        const Scene::Sample s = scene.trace(camera.ray(x + (i + 0.5) / 4, y + (j + 0.5) / 4));
                        radiance += s.radiance;
                        kept += s.transmittance;
                        ++count;
                    }
            }
            if (!first && !varied && kept.x == count && kept.y == count && kept.z == count)
                continue;
            result.at(x, y) = result.at(x, y) * (kept / count) + radiance / count;
        }

    // Very bright spots spread a little light around them, as in a lens.
    Buffer bloom(width, height);
    for (std::size_t i = 0; i < result.data.size(); ++i) {
        const Vec3& c = result.data[i];
        bloom.data[i] = {std::max(0.0, c.x - kBloomThreshold), std::max(0.0, c.y - kBloomThreshold),
                         std::max(0.0, c.z - kBloomThreshold)};
    }
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(bloom, 5);
    for (std::size_t i = 0; i < result.data.size(); ++i)
        result.data[i] += bloom.data[i] * kBloomStrength;

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Vec3& c = result.at(x, y);
            // A trace of grain keeps smooth gradients from banding.
            const double dither = noise::lattice(x, y, 0, 5) - 0.5;
            const auto channel = [dither](double v) {
                return std::clamp(int(std::floor(toSrgb(shoulder(v)) * 255 + 0.5 + dither)), 0, 255);
            };
            line[x] = qRgb(channel(c.x), channel(c.y), channel(c.z));
        }
    }
    return image;
}
