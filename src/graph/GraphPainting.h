#pragma once

#include <QImage>
#include <QSize>
#include <vector>

#include "graph/GraphRender.h"

class QPainter;

// Paints a display list of the graph with a painter working in device pixels, without
// antialiasing of lines, so that one list gives the same pixels on any device.
void PaintSurface(QPainter& painter, const SurfaceDrawing& drawing);
void PaintCurve(QPainter& painter, const std::vector<QPoint>& curve, const Rgb& colour);

// The persistent image of a surface: white, with the drawing (and, for the plot, the curve)
// painted in device pixels, then marked with the device pixel ratio for the screen.
QImage PaintSurfaceImage(QSize devicePixels, double pixelRatio, const SurfaceDrawing& drawing,
                         const std::vector<QPoint>* curve = nullptr,
                         const Rgb& curveColour = kCurveColour);

struct GraphLegendLabel;

// The legend of the graph picture: white, each line one below the other from the top left in the
// window's font, in its own colour; marked with the device pixel ratio.
QImage PaintLegendImage(QSize devicePixels, double pixelRatio,
                        const std::vector<GraphLegendLabel>& lines);
