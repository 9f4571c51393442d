/*
 * Decodes PNG and JPEG bytes held in memory into RGBA images, reads a picture's size without
 * decoding its pixels, and writes RGBA images as PNG files. The format is chosen from the leading
 * signature bytes. PNG goes through libpng's simplified API, and JPEG through libjpeg with an
 * error handler that jumps back by longjmp. Each decode checks the dimensions against the size
 * limits before allocating pixels, and failures end as an empty optional or false.
 */
#include "platform/ImageDecode.h"

#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace kestrava::platform {
namespace {

// No picture of the game comes near this; a larger one is refused before its pixels are allocated.
bool AcceptableSize(std::uint64_t width, std::uint64_t height) {
  // The sides are checked first, and && stops at the first failure, so the 64-bit product is
  // formed only from sides within kMaxImageSide.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool IsPng(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool IsJpeg(const std::uint8_t* data, std::size_t size) {
  // The SOI marker FF D8 followed by the FF that opens the next marker.
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool EveryAlphaIsFull(const PixelBuffer& pixels) {
  // In RGBA the alpha is every fourth byte, starting at index 3; an empty buffer counts as opaque.
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) return false;
  }
  return true;
}

std::optional<ImageSize> ReadPngSize(const std::uint8_t* data, std::size_t size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return std::nullopt;
  // Only the header was needed, and width and height stay readable in the struct after it is
  // freed.
  png_image_free(&png);
  if (!AcceptableSize(png.width, png.height)) return std::nullopt;
  return ImageSize{static_cast<int>(png.width), static_cast<int>(png.height)};
}

std::optional<RgbaImage> DecodePng(const std::uint8_t* data, std::size_t size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return std::nullopt;
  // Read before the next line overwrites the format.
  const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;  // an alpha channel or a transparent colour
  png.format = PNG_FORMAT_RGBA;
  if (!AcceptableSize(png.width, png.height)) {
    png_image_free(&png);
    return std::nullopt;
  }
  RgbaImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // PNG_IMAGE_SIZE now uses the RGBA format, giving width * height * 4 bytes; a bad_alloc from
  // this resize is caught in DecodeImage.
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 lets libpng use packed rows of width * 4 bytes.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // A picture with an alpha channel or a transparent colour still counts as opaque if no pixel
  // uses it.
  image.opaque = !hasAlpha || EveryAlphaIsFull(image.pixels);
  return image;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
  // This cast works because manager is the first member of JpegError and info->err points at it.
  auto* error = reinterpret_cast<JpegError*>(info->err);
  // Control never returns to libjpeg; it goes back to the setjmp in ReadJpeg.
  std::longjmp(error->jump, 1);
}

// Keeps libjpeg's warnings off stderr.
void IgnoreJpegMessage(j_common_ptr) {}

// Kept apart from DecodeJpeg so that no object with a destructor lives across setjmp. Without
// `image`, only the header is read, and the size given in `imageSize`.
bool ReadJpeg(const std::uint8_t* data, std::size_t size, RgbaImage* image, ImageSize& imageSize) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = IgnoreJpegMessage;
  // Any libjpeg error after this point lands here and ends the read as a failure.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // A libjpeg-turbo extension that writes 4 bytes a pixel, with alpha filled as 255.
  info.out_color_space = JCS_EXT_RGBA;
  if (image == nullptr) {
    // Unscaled output has the size of the picture.
    jpeg_calc_output_dimensions(&info);
    imageSize = {static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    const bool acceptable = AcceptableSize(info.output_width, info.output_height);
    jpeg_destroy_decompress(&info);
    return acceptable;
  }
  PixelBuffer* pixels = &image->pixels;
  jpeg_start_decompress(&info);
  // The output size is known only after start_decompress, and it is checked before the pixels are
  // allocated.
  if (!AcceptableSize(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  image->width = static_cast<int>(info.output_width);
  image->height = static_cast<int>(info.output_height);
  // Caught here so that the decompressor is still destroyed.
  try {
    pixels->resize(std::size_t(image->width) * image->height * 4);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels->data() + std::size_t(info.output_scanline) * image->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image->opaque = true;
  return true;
}

}  // namespace

std::optional<RgbaImage> DecodeImage(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  try {
    // Data that matches neither signature falls through to nullopt.
    if (IsPng(data, size)) return DecodePng(data, size);
    if (IsJpeg(data, size)) {
      RgbaImage image;
      ImageSize unused;
      if (ReadJpeg(data, size, &image, unused)) return image;
    }
  } catch (const std::bad_alloc&) {
    // Out of memory for the pixels: the picture can't be decoded, like a damaged one.
  }
  return std::nullopt;
}

std::optional<ImageSize> ReadImageSize(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  if (IsPng(data, size)) return ReadPngSize(data, size);
  ImageSize imageSize;
  if (IsJpeg(data, size) && ReadJpeg(data, size, nullptr, imageSize)) return imageSize;
  return std::nullopt;
}

bool WritePng(const std::string& path, const RgbaImage& image, PngCompression compression) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (compression == PngCompression::Fast) png.flags = PNG_IMAGE_FLAG_FAST;
  // Stride 0 means packed rows; libpng returns nonzero on success.
  return png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

}  // namespace kestrava::platform
