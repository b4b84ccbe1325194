// Stand-in for the story variables.
#pragma once

class aVar {};
