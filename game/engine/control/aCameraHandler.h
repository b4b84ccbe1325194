// Stand-in for the camera records of the spaces.
#pragma once

class aCameraHandler {};
