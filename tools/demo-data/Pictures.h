#pragma once

#include <QByteArray>
#include <vector>

// Small images for the demo's photos and pictures, drawn once and shared by many rows, so that a
// run of 100,000 employees stores a few variants rather than drawing one per employee.
namespace demodata {

struct PictureSet {
    std::vector<QByteArray> malePhotos;     // head-and-shoulders portraits for 员工列表.照片
    std::vector<QByteArray> femalePhotos;
    std::vector<QByteArray> papers;         // scanned cards and certificates (员工证照)
    std::vector<QByteArray> publicity;      // scenes (宣传图片)
    std::vector<QByteArray> other;          // documents (其他图片)
};

// JPEG files of a few kilobytes (PNG where no JPEG writer is installed), the same bytes on every
// call and every run.
const PictureSet& pictureSet();

}  // namespace demodata
