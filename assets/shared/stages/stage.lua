-- The code stage adds no scenery; this puts the practice backdrop behind the singers.
function onCreate()
	makeLuaSprite('stageback', 'stageback', -600, -200)
	setScrollFactor('stageback', 0.9, 0.9)
	addLuaSprite('stageback', false)
	makeLuaSprite('stagefront', 'stagefront', -650, 600)
	setScrollFactor('stagefront', 0.9, 0.9)
	scaleObject('stagefront', 1.1, 1.1)
	addLuaSprite('stagefront', false)
end
