-- The crowd of the engine's gameFrame benchmark in LÖVE 11.4, for a side-by-side figure: 10,000
-- moving, animating 60 × 60 sprites of one 512 × 512 atlas and 40 of another picture, 1280 × 720.
-- It prints the main thread's CPU time a frame for the update, the draws and the batch flush to
-- the driver, without the buffer swap, as gameFrame counts it. Run: love bench/love/crowd
local ffi = require("ffi")
ffi.cdef[[ typedef struct { long tv_sec; long tv_nsec; } timespec; int clock_gettime(int, timespec*); ]]
local ts = ffi.new("timespec")
local function cpu() ffi.C.clock_gettime(3, ts); return tonumber(ts.tv_sec) + tonumber(ts.tv_nsec) * 1e-9 end

local N = 10000
local sprites = {}
local crowdImage, displayImage, quads

local function makeSet(count, image)
  for i = 0, count - 1 do
    sprites[#sprites + 1] = { image = image, x = i % 100 * 12, y = math.floor(i / 100) * 7,
      vx = i % 7 - 3, vy = i % 5 - 2, frame = i % 64, time = 0 }
  end
end

function love.load()
  local data = love.image.newImageData(512, 512)
  data:mapPixel(function() return 1, 1, 1, 1 end)
  crowdImage = love.graphics.newImage(data)
  displayImage = love.graphics.newImage(data)
  quads = {}
  for i = 0, 63 do quads[i] = love.graphics.newQuad(i % 8 * 64, math.floor(i / 8) * 64, 60, 60, 512, 512) end
  makeSet(N, crowdImage)
  makeSet(40, displayImage)
end

local function update(dt)
  for i = 1, #sprites do
    local s = sprites[i]
    s.x = s.x + s.vx * dt
    s.y = s.y + s.vy * dt
    s.time = s.time + dt
    while s.time >= 1 / 24 do s.time = s.time - 1 / 24; s.frame = (s.frame + 1) % 64 end
  end
end

local function draw()
  for i = 1, #sprites do
    local s = sprites[i]
    love.graphics.draw(s.image, quads[s.frame], s.x + 2, s.y + 2)
  end
end

function love.run()
  love.load()
  local frames, total, warm, drawCalls = 0, 0, 3, 0
  local target = 300
  return function()
    love.event.pump()
    for name in love.event.poll() do if name == "quit" then return 0 end end
    local t0 = cpu()
    update(1 / 60)
    love.graphics.origin()
    love.graphics.clear(0, 0, 0)
    draw()
    love.graphics.flushBatch()
    local t1 = cpu()
    drawCalls = love.graphics.getStats().drawcalls
    love.graphics.present()
    frames = frames + 1
    if frames > warm then total = total + (t1 - t0) end
    if frames == warm + target then
      io.write(string.format("love crowd: cpu_ms=%.3f cpuPerSprite_us=%.3f drawCalls=%d\n", total / target * 1e3,
        total / target * 1e6 / #sprites, drawCalls))
      io.flush()
      return 0
    end
  end
end
