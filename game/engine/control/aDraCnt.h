// Stand-in for the drag controller.
#pragma once

class aDraCnt {};
