#pragma once

class QImage;
class QSize;

// The picture the simulated processor answers an eye-dropper snapshot of
// that size with: red grows across, green down, blue is 96, so that every
// pixel tells where it lies. Shared by the simulator and the tests that
// check what was picked.
QImage simulatedEyeDropperPicture(QSize const& size);
