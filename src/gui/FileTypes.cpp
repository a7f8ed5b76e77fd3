/*
 * Fills the fixed list of six image types; each entry gives an entry name, MIME name,
 * semicolon-separated extensions, a type code and a creator code.
 */
#include "gui/FileTypes.h"

FileTypes::FileTypes()
    : mEntries{
          {"pJpeg", "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
          {"pPng", "image/png", ".png", "PNGf", "ogle"},
          {"pImageTiff", "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
          {"pImageGif", "image/gif", ".gif", "GIFf", "prvw"},
          {"pImageXBmp", "image/x-bmp", ".bmp;.dib", "BMPf", "ogle"},
          {"pImageXPict", "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????"},
      } {}
